# Warnings, the warnings-as-errors switch, the deprecated Qt API and the sanitizers, for every
# target of this project (directory scope: a project that adds this one keeps its own flags).
if(MSVC)
    # /utf-8: the sources are UTF-8 (Spanish texts) and MSVC would read them in the code page.
    add_compile_options(/W4 /utf-8)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra)
endif()

if(ZELTA_WARNINGS_AS_ERRORS)
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()

if(ZELTA_QT_DEPRECATED_UP_TO)
    # Qt 6.5 and later read the first; Qt 6.4 reads the second (same meaning there).
    add_compile_definitions(QT_DISABLE_DEPRECATED_UP_TO=${ZELTA_QT_DEPRECATED_UP_TO}
                            QT_DISABLE_DEPRECATED_BEFORE=${ZELTA_QT_DEPRECATED_UP_TO})
endif()

if(ZELTA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Debug builds link the whole UI library into every test program, so debug information is most
# of what a build writes to disk: compressed, a Debug build folder with the tests takes about half
# (0.9 GB instead of 1.7 GB), and gdb and the sanitizers' symbolizer read it as it is.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
    include(CheckCXXCompilerFlag)
    include(CheckLinkerFlag)
    check_cxx_compiler_flag(-gz ZELTA_HAS_COMPRESSED_DEBUG)
    check_linker_flag(CXX -Wl,--compress-debug-sections=zlib ZELTA_LINKER_COMPRESSES_DEBUG)
    if(ZELTA_HAS_COMPRESSED_DEBUG AND ZELTA_LINKER_COMPRESSES_DEBUG)
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-gz>)
        add_link_options(-Wl,--compress-debug-sections=zlib)
    endif()
endif()
