#pragma once

// Each runs one test class with QTest::qExec and returns its status.
int runUf2Tests(int argc, char **argv);
int runSimBootTests(int argc, char **argv);
int runUpdateTests(int argc, char **argv);
