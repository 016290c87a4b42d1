#pragma once

// Helpers of the window tests that drive the main window by its controls.

#include "app/ui/generation/GenerationBridge.h"
#include "app/ui/generation/GenerationDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

// The control of this objectName below `window`; a missing one ends the test
// program at once, as every later step would dereference it.
template <typename T>
T* findControl(const QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QString::fromUtf8(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Waits for the driver's run to report its end and for the window to have
// shown everything it queued; false after timeoutMs.
inline bool waitForRunEnd(quelmo::GenerationDriver* driver, int timeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (driver->running() || driver->bridge()->pendingCount() > 0) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    QCoreApplication::processEvents();
    return true;
}
