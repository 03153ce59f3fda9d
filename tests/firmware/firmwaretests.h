#pragma once

// Each runs one test class with QTest::qExec and returns its status.
int runUf2Tests(int argc, char **argv);
int runUf2FixtureTests(int argc, char **argv);
int runSimBootTests(int argc, char **argv);
int runUpdateTests(int argc, char **argv);
int runDriveTests(int argc, char **argv);
int runCloseTests(int argc, char **argv);
int runUDisksTests(int argc, char **argv);
