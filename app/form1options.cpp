// SPDX-License-Identifier: GPL-3.0-or-later
// The options panel: which rule is chosen, its inputs and "Ignore File Extension".
#include "form1.h"

#include "errorreport.h"
#include "host.h"
#include "ruletable.h"
#include "settingkeys.h"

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
    const RuleControls *rule = rulePanel(option);
    if (!rule)
        return;
    for (QLineEdit *box : rule->boxes)
        box->setEnabled(true);
    if (rule->spec->readsKeepExtension)
        m_check1->setEnabled(true);
}

void Form1::DisableRuleInputs()
{
    for (QLineEdit *box : m_boxes)
        box->setEnabled(false);
    m_check1->setEnabled(false);
}

void Form1::Option_Click(int option)
{
    if (m_flags.IsLoading)
        return;
    // A setting that cannot be written is reported and the click goes on; a failure thrown out of
    // the toolkit's signal would end the program.
    Procedure proc(m_host, QStringLiteral("Form1.Option%1_Click").arg(option));
    proc.step(kStepHandlerSave, [&] { Setting::kChosenRule.save(m_host, QString::number(option)); });
    DisableRuleInputs();
    enableRuleInputs(option);
    // The rule's first input takes the focus; a rule without one leaves it on its option button.
    if (const RuleControls *rule = rulePanel(option); rule && !rule->boxes.empty())
        m_host.moveFocus(rule->boxes.front()->objectName());
    PreviewRename();
}

void Form1::Text_Change(QLineEdit *box)
{
    Procedure proc(m_host, QStringLiteral("Form1.%1_Change").arg(box->objectName()));
    proc.step(kStepHandlerSave, [&] { m_host.saveSetting(box->objectName(), box->text()); });
    PreviewRename();
}

void Form1::Check1_Click()
{
    // A grey tick comes only from a stored "2"; the user's clicks then toggle between on and off.
    if (m_check1->checkState() != Qt::PartiallyChecked)
        m_check1->setTristate(false);
    Procedure proc(m_host, QStringLiteral("Form1.Check1_Click"));
    proc.step(kStepHandlerSave, [&] { kKeepExtension.setting.save(m_host, QString::number(check1Value())); });
    PreviewRename();
}

const Form1::RuleControls *Form1::rulePanel(int option) const
{
    if (option < 1 || std::size_t(option) > m_rules.size())
        return nullptr;
    return &m_rules[std::size_t(option - 1)];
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
    const RuleControls *controls = rulePanel(chosenOption());
    if (!controls)
        return std::nullopt;
    RemovalRule rule;
    rule.kind = controls->spec->kind;
    for (std::size_t i = 0; i < controls->boxes.size(); ++i)
        rule.*(KindOf(controls->spec->inputs[i].kind).value) = controls->boxes[i]->text();
    rule.keepExtension = check1Value() == 1;
    return rule;
}

} // namespace quillory
