// SPDX-License-Identifier: GPL-3.0-or-later
// The options panel: which rule is chosen, its inputs and "Ignore File Extension".
#include "form1.h"

#include "errorreport.h"
#include "form1layout.h"
#include "host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

namespace quillory {

namespace {

// The panel's handlers store their setting first.
constexpr int kStepHandlerSave = 100;

} // namespace

void Form1::enableRuleInputs(int option)
{
    const RulePanelRow *row = panelRowOf(option);
    if (!row)
        return;
    for (const BoxPlace *box : {&row->count, &row->piece})
        if (box->number != 0)
            m_text[size_t(box->number - 1)]->setEnabled(true);
    if (TraitsOf(row->kind).readsKeepExtension)
        m_check1->setEnabled(true);
}

void Form1::DisableRuleInputs()
{
    for (QLineEdit *text : m_text)
        text->setEnabled(false);
    m_check1->setEnabled(false);
}

void Form1::Option_Click(int option)
{
    if (m_flags.IsLoading)
        return;
    // A setting that cannot be written is reported and the click goes on; a failure thrown out of
    // the toolkit's signal would end the program.
    Procedure proc(m_host, QStringLiteral("Form1.Option%1_Click").arg(option));
    proc.step(kStepHandlerSave, [&] { m_host.saveSetting(QStringLiteral("Option"), QString::number(option)); });
    DisableRuleInputs();
    enableRuleInputs(option);
    m_host.moveFocus(textName(panelRowOf(option)->focusBox));
    PreviewRename();
}

void Form1::Text_Change(int k)
{
    Procedure proc(m_host, QStringLiteral("Form1.Text%1_Change").arg(k));
    proc.step(kStepHandlerSave, [&] { m_host.saveSetting(textName(k), m_text[size_t(k - 1)]->text()); });
    PreviewRename();
}

void Form1::Check1_Click()
{
    // A grey tick comes only from a stored "2"; the user's clicks then toggle between on and off.
    if (m_check1->checkState() != Qt::PartiallyChecked)
        m_check1->setTristate(false);
    Procedure proc(m_host, QStringLiteral("Form1.Check1_Click"));
    proc.step(kStepHandlerSave, [&] { m_host.saveSetting(QStringLiteral("Check1"), QString::number(check1Value())); });
    PreviewRename();
}

int Form1::chosenOption() const
{
    const int chosen = m_optionGroup->checkedId();
    return chosen < 0 ? 0 : chosen;
}

int Form1::check1Value() const
{
    switch (m_check1->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

std::optional<RemovalRule> Form1::chosenRule() const
{
    const RulePanelRow *row = panelRowOf(chosenOption());
    if (!row)
        return std::nullopt;
    RemovalRule rule;
    rule.kind = row->kind;
    if (row->count.number != 0)
        rule.count = m_text[size_t(row->count.number - 1)]->text();
    if (row->piece.number != 0)
        rule.piece = m_text[size_t(row->piece.number - 1)]->text();
    rule.keepExtension = check1Value() == 1;
    return rule;
}

} // namespace quillory
