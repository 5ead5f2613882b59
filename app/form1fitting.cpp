// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the window into its screen, with its controls scrolling when it does not fit.
#include "form1.h"

#include "filelistview.h"
#include "form1layout.h"
#include "startup.h"
#include "windowfit.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

namespace quillory {

namespace {

// Where the window manager has not told the frame's size yet (before the window is mapped), a
// caption bar and thin borders are assumed, so that a fitted window does not reach off the screen.
constexpr QMargins kAssumedFrame(4, 30, 4, 4);

} // namespace

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_watchingScreen && windowHandle()) {
        m_watchingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { fitToScreen(); });
    }
    fitToScreen();
}

void Form1::fitToScreen()
{
    if (QScreen *screen = this->screen())
        fitInto(screen->availableGeometry());
}

void Form1::fitInto(const QRect &available)
{
    const QSize content = contentSize();
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull() && !(windowFlags() & Qt::FramelessWindowHint))
        frame = kAssumedFrame;
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = FittedWindowSize(content, room, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    setScrolling(size != content);
    setFixedSize(size);
    if (m_scroll) {
        m_scroll->setGeometry(rect());
        // Once the scroll area has taken its new size: a window that opens shows its top left
        // corner, where the reading starts (the list and "Add Files"), and the focus on a control
        // wholly in view; later, the control that has the focus comes into view.
        const bool opening = !m_opened;
        QMetaObject::invokeMethod(
            this,
            [this, opening] {
                if (!m_scroll)
                    return;
                if (opening)
                    showTopLeft();
                else if (focusWidget())
                    m_scroll->ensureWidgetVisible(focusWidget());
            },
            Qt::QueuedConnection);
    }
    m_opened = m_opened || isVisible();
    const QPoint place = FramePlace(QRect(pos(), size.grownBy(frame)), available);
    if (place != pos())
        move(place);
}

bool Form1::whollyInView(const QWidget *control) const
{
    if (!m_scroll)
        return true;
    const QWidget *viewport = m_scroll->viewport();
    const QRect place(control->mapTo(viewport, QPoint(0, 0)), control->size());
    return viewport->rect().contains(place);
}

void Form1::showTopLeft()
{
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    QWidget *focused = focusWidget();
    if (!focused || whollyInView(focused))
        return;
    // The chosen rule's input lies to the right, out of view: typing into it unseen would help
    // no one. The focus starts on the first control in the tab order that is wholly in view.
    QWidget *control = m_listView1;
    do {
        if (control->isEnabled() && control->isVisible() && (control->focusPolicy() & Qt::TabFocus)
            && whollyInView(control)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
        control = control->nextInFocusChain();
    } while (control && control != m_listView1);
}

void Form1::setScrolling(bool on)
{
    if (on == (m_scroll != nullptr))
        return;
    // The controls keep their places inside a content widget of the window's own size, which
    // scrolls: every control stays reachable, and none is drawn smaller.
    QWidget *focused = focusWidget();
    QWidget *from = on ? static_cast<QWidget *>(this) : m_content;
    QWidget *to = on ? new QWidget : static_cast<QWidget *>(this);
    if (on) {
        to->setObjectName(QStringLiteral("Content"));
        to->setFixedSize(contentSize());
        to->setMouseTracking(true);
        to->installEventFilter(this);
    }
    const QList<QWidget *> controls = from->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        const bool shown = !control->isHidden();
        control->setParent(to);
        control->setVisible(shown);
    }
    if (on) {
        m_content = to;
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("Scroller"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll->setWidget(m_content);
        m_scroll->setGeometry(rect());
        ApplyWindowColours(*this, m_skinned); // on the scroll area and its bars too
        m_scroll->show();
    } else {
        delete m_scroll; // with the content widget, now empty
        m_scroll = nullptr;
        m_content = nullptr;
    }
    setTabOrderChain();
    if (focused)
        focused->setFocus();
}

} // namespace quillory
