#pragma once

// Each runs one test class of the simplified interface shell with QTest::qExec.
int runStartupTests(int argc, char **argv);
int runMappingTests(int argc, char **argv);
int runAccessoryLinkTests(int argc, char **argv);
int runScreenshots(int argc, char **argv);
int runFirstFrameTests(int argc, char **argv);
