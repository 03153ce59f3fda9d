#pragma once

// Each runs one test class with QTest::qExec and returns its status.
int runPortScanTests(int argc, char **argv);
int runCommandTests(int argc, char **argv);
int runDownloadTests(int argc, char **argv);
int runUploadTests(int argc, char **argv);
