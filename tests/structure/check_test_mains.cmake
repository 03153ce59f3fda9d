# Fails when a test program runs its classes past tests/support/testmain.h.
include(${CMAKE_CURRENT_LIST_DIR}/forbidlines.cmake)
zelta_forbid_lines(GLOBS tests/*.cpp tests/*.h
                   PATTERN "QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(|QTest::qExec[ \t]*\\("
                   WHY "Use ZELTA_TEST_MAIN, ZELTA_TEST_GUILESS_MAIN or ZeltaTest::exec (tests/support/testmain.h)")
message(STATUS "Every test program runs through tests/support/testmain.h")
