// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// main() for the window tests, as QTEST_MAIN but with the application object made the way the
// program makes it, and the offscreen platform unless another one is set.
#pragma once

#include "startup.h"

#include <QtTest>

#define TESSANE_OFFSCREEN_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char *argv[]) {                                                             \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        const auto app = tessane::openApplication(argc, argv);                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
