// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the window handles itself and the mouse pointer it shows.
#include "form1.h"

#include "form1layout.h"
#include "mnemonicstyle.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace quillory {

void Form1::setHourglass(bool on)
{
    applyPointer(on ? PointerKind::Hourglass : PointerKind::Arrow);
}

void Form1::resetPointer()
{
    if (!isHourglass())
        applyPointer(PointerKind::Arrow);
}

void Form1::showCustomPointer()
{
    if (!isHourglass())
        applyPointer(PointerKind::Custom);
}

void Form1::applyPointer(PointerKind kind)
{
    m_pointer = kind;
    switch (kind) {
    case PointerKind::Arrow: unsetCursor(); break;
    case PointerKind::Hourglass: setCursor(Qt::WaitCursor); break;
    case PointerKind::Custom:
        if (m_customPointer)
            setCursor(*m_customPointer);
        else
            unsetCursor();
        break;
    }
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Keys on this window's controls only, not on a dialog it shows.
        if (widget && widget->window() == this && keyOnControl(widget, static_cast<QKeyEvent *>(event)))
            return true;
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_frame1 || watched == m_frame4 || (m_content && watched == m_content))
            resetPointer();
        else if (std::find(m_button.begin(), m_button.end(), watched) != m_button.end())
            showCustomPointer();
    }
    return QWidget::eventFilter(watched, event);
}

bool Form1::keyOnControl(QWidget *control, QKeyEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (event->key() == Qt::Key_Alt && !event->isAutoRepeat()) {
        // The captions' mnemonic letters show while Alt is held.
        showMnemonics(press);
        return false;
    }
    if (!press)
        return false;
    if (event->key() == Qt::Key_Escape && m_flags.IsWalking) {
        m_stopWalk = true; // Esc stops a running walk; the entries found so far stay
        return true;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // Shift+F10 opens the focused control's menu where the Menu key opens it: at the current
        // item of a list, at the cursor of a text box.
        QRect cursor = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (auto *view = qobject_cast<QAbstractItemView *>(control))
            cursor = view->currentIndex().isValid()
                ? QRect(view->viewport()->mapTo(view, view->visualRect(view->currentIndex()).topLeft()),
                        view->visualRect(view->currentIndex()).size())
                : view->viewport()->geometry();
        const QPoint at = cursor.center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at), Qt::NoModifier);
        QCoreApplication::sendEvent(control, &menu);
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter press the focused button, as Space does.
        auto *button = qobject_cast<QPushButton *>(control);
        if (button && std::find(m_button.begin(), m_button.end(), button) != m_button.end()) {
            if (!event->isAutoRepeat())
                button->click();
            return true;
        }
    }
    return false;
}

void Form1::showMnemonics(bool on)
{
    MnemonicStyle *style = buttonStyle();
    if (style->underlined() == on)
        return;
    style->setUnderlined(on);
    for (QPushButton *button : m_button)
        button->update();
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    resetPointer();
    QWidget::mouseMoveEvent(event);
}

void Form1::changeEvent(QEvent *event)
{
    // The desktop switched between light and dark (or another style): the forced background
    // keeps text that reads on it.
    if (event->type() == QEvent::ApplicationPaletteChange)
        ApplyWindowColours(*this, m_skinned);
    // Alt let go elsewhere: the mnemonic letters do not stay underlined.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        showMnemonics(false);
    QWidget::changeEvent(event);
}

} // namespace quillory
