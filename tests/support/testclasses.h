#pragma once
// A test program made of several test classes: runs them all, or only the one named by the
// first argument ("tst_serial DownloadTests [QtTest options]").

#include <cstring>
#include <initializer_list>

struct TestClass
{
    const char *name;
    int (*run)(int, char **);
};

inline int runTestClasses(int argc, char **argv, std::initializer_list<TestClass> classes)
{
    for (const TestClass &c : classes) {
        if (argc > 1 && std::strcmp(argv[1], c.name) == 0) {
            argv[1] = argv[0];
            return c.run(argc - 1, argv + 1);
        }
    }
    int status = 0;
    for (const TestClass &c : classes)
        status |= c.run(argc, argv);
    return status;
}
