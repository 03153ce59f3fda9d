#pragma once

// Each runs one test class of the simplified interface's widgets with QTest::qExec.
int runPictureTests(int argc, char **argv);
int runHomeTests(int argc, char **argv);
int runAccessoriesTests(int argc, char **argv);
int runSmallWidgetsTests(int argc, char **argv);
