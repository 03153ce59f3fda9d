#pragma once

// Each runs one test class with QTest::qExec and returns its status.
int runOpenFailureTests(int argc, char **argv);
int runVerdictTests(int argc, char **argv);
int runProbeTests(int argc, char **argv);
int runIdentityTests(int argc, char **argv);
int runReportTests(int argc, char **argv);
int runSecondCopyLogTests(int argc, char **argv);
int runHolderTests(int argc, char **argv);
int runRefreshTests(int argc, char **argv);
