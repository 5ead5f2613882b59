// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Showing a window and finding its controls, as the window's tests do.

#include <QLatin1String>
#include <QTest>
#include <QWidget>

namespace quillory::test {

enum class ShownWhen { Exposed, Active };

// Shows the window and waits until it is on screen, or until it has the focus as well. A window
// that never gets there ends the test program: nothing after it could be told apart from that.
inline void ShowWindow(QWidget &window, ShownWhen when = ShownWhen::Exposed)
{
    window.show();
    if (when == ShownWhen::Active ? !QTest::qWaitForWindowActive(&window) : !QTest::qWaitForWindowExposed(&window))
        qFatal("the window was never %s", when == ShownWhen::Active ? "active" : "shown");
}

// The window's control of that object name. A name that finds none is a fault of the test (a
// renamed control), not a failed check: it ends the test program.
template <typename T = QWidget> T *Control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace quillory::test
