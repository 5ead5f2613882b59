// SPDX-License-Identifier: GPL-3.0-or-later
// Every row of the rule table, walked through the window and the tool: a new rule or a new kind of
// input is tested here without a line of its own.
#include "filelistmodel.h"
#include "form1.h"
#include "options.h"
#include "preview.h"
#include "ruletable.h"
#include "scriptedhost.h"
#include "testdir.h"
#include "windowtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace quillory;
using test::ScriptedHost;

Q_DECLARE_METATYPE(const quillory::RuleSpec *)

namespace {

// A value each kind of input takes, the first and second input of a rule differing.
QString goodValue(const RuleInputSpec &input, std::size_t index)
{
    if (KindOf(input.kind).narrow)
        return QString::number(index + 2);
    return index == 0 ? QStringLiteral("ab") : QStringLiteral("c");
}

// The rule as its row fills it with goodValue.
RemovalRule filledRule(const RuleSpec &rule, bool keepExtension)
{
    RemovalRule filled;
    filled.kind = rule.kind;
    for (std::size_t i = 0; i < rule.inputs.size(); ++i)
        filled.*(KindOf(rule.inputs[i].kind).value) = goodValue(rule.inputs[i], i);
    filled.keepExtension = keepExtension;
    return filled;
}

// Compares every member of RemovalRule that some kind of input is kept in.
bool sameRule(const RemovalRule &a, const RemovalRule &b)
{
    bool same = a.kind == b.kind && a.keepExtension == b.keepExtension;
    for (const RuleSpec &rule : Rules())
        for (const RuleInputSpec &input : rule.inputs)
            same = same && a.*(KindOf(input.kind).value) == b.*(KindOf(input.kind).value);
    return same;
}

QString describe(const RemovalRule &r)
{
    QString text = QStringLiteral("rule %1, keep extension %2").arg(NumberOf(r.kind)).arg(r.keepExtension);
    for (const RuleInputSpec &input : RuleOf(r.kind).inputs)
        text += QStringLiteral(", %1 \"%2\"").arg(QLatin1String(input.settingKey), r.*(KindOf(input.kind).value));
    return text;
}

// Parses a command line (without the program's name).
CliRequest parse(const std::vector<std::string> &args)
{
    std::vector<const char *> argv{"quillory-cli"};
    for (const std::string &arg : args)
        argv.push_back(arg.c_str());
    return ParseCommandLine(int(argv.size()), argv.data());
}

// The usage error a command line gives; empty when it parses.
QString usageError(const std::vector<std::string> &args)
{
    try {
        parse(args);
    } catch (const UsageError &e) {
        return QString::fromStdString(e.text);
    }
    return QString();
}

// The command line that chooses the rule with every input given.
std::vector<std::string> fullCommandLine(const RuleSpec &rule)
{
    std::vector<std::string> args{rule.cliOption};
    for (std::size_t i = 0; i < rule.inputs.size(); ++i)
        if (!rule.inputs[i].cliOption)
            args.push_back(goodValue(rule.inputs[i], i).toStdString());
    for (std::size_t i = 0; i < rule.inputs.size(); ++i)
        if (rule.inputs[i].cliOption) {
            args.emplace_back(rule.inputs[i].cliOption);
            args.push_back(goodValue(rule.inputs[i], i).toStdString());
        }
    if (rule.readsKeepExtension)
        args.emplace_back(kKeepExtension.cliOption);
    return args;
}

} // namespace

class TestRuleTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void window_data();
    void window();
    void windowChecksEachInput_data() { window_data(); }
    void windowChecksEachInput();
    void tool_data() { window_data(); }
    void tool();
    void toolRefusesIncompleteLines_data() { window_data(); }
    void toolRefusesIncompleteLines();
    void settingKeysAreDistinct();
};

void TestRuleTable::window_data()
{
    QTest::addColumn<const RuleSpec *>("rule");
    for (const RuleSpec &rule : Rules())
        QTest::newRow(rule.cliOption + 2) << &rule;
}

void TestRuleTable::window()
{
    QFETCH(const RuleSpec *, rule);
    const int number = NumberOf(rule->kind);
    const QString option = QStringLiteral("Option") + QString::number(number);
    test::TestDir programFolder, dataFolder;
    ScriptedHost host;
    // Start on another rule, so that choosing this one is a change.
    host.settings.insert(QStringLiteral("Option"), QString::number(number == 1 ? 2 : 1));
    auto form = std::make_unique<Form1>(host, SystemFileSystem(), programFolder.path(), dataFolder.path());

    // Choosing the rule stores the choice, opens its inputs alone and focuses its first ("Ignore
    // File Extension" is on from a fresh start).
    host.journal.clear();
    test::Control<QRadioButton>(*form, qPrintable(option))->click();
    QCOMPARE(form->chosenOption(), number);
    QCOMPARE(host.settings.value(QStringLiteral("Option")), QString::number(number));
    const auto boxes = form->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^Text[0-9]+$")));
    QVERIFY(!boxes.isEmpty());
    for (const QLineEdit *box : boxes) {
        bool ownBox = false;
        for (const RuleInputSpec &input : rule->inputs)
            ownBox = ownBox || box->objectName() == QLatin1String(input.settingKey);
        QVERIFY2(box->isEnabled() == ownBox, qPrintable(box->objectName()));
    }
    QCOMPARE(test::Control<QCheckBox>(*form, kKeepExtension.setting.key)->isEnabled(), rule->readsKeepExtension);
    // (The preview that follows asks for the inputs left blank, and focuses them after.)
    const QStringList focus = host.calls(QStringLiteral("focus"));
    if (rule->inputs.empty())
        QVERIFY(focus.isEmpty());
    else
        QCOMPARE(focus.value(0), QLatin1String(rule->inputs[0].settingKey));

    // Typing stores each input under its key, and the window reads the rule as typed.
    for (std::size_t i = 0; i < rule->inputs.size(); ++i) {
        auto *box = test::Control<QLineEdit>(*form, rule->inputs[i].settingKey);
        QVERIFY(box->isEnabled());
        box->clear();
        QTest::keyClicks(box, goodValue(rule->inputs[i], i));
        QCOMPARE(host.settings.value(QLatin1String(rule->inputs[i].settingKey)), goodValue(rule->inputs[i], i));
    }
    const std::optional<RemovalRule> typed = form->chosenRule();
    QVERIFY(typed);
    QVERIFY2(sameRule(*typed, filledRule(*rule, true)), qPrintable(describe(*typed)));
    QVERIFY(CheckRuleInputs(*typed).isEmpty());

    // A restart restores the choice and what was typed.
    form.reset();
    host.journal.clear();
    form = std::make_unique<Form1>(host, SystemFileSystem(), programFolder.path(), dataFolder.path());
    QCOMPARE(form->chosenOption(), number);
    const std::optional<RemovalRule> restored = form->chosenRule();
    QVERIFY(restored);
    QVERIFY2(sameRule(*restored, filledRule(*rule, true)), qPrintable(describe(*restored)));
    QVERIFY(host.errors.isEmpty());
}

void TestRuleTable::windowChecksEachInput()
{
    QFETCH(const RuleSpec *, rule);
    const int number = NumberOf(rule->kind);
    for (std::size_t blank = 0; blank < rule->inputs.size(); ++blank) {
        test::TestDir programFolder, dataFolder;
        ScriptedHost host;
        host.settings.insert(QStringLiteral("Option"), QString::number(number));
        for (std::size_t i = 0; i < rule->inputs.size(); ++i)
            host.settings.insert(QLatin1String(rule->inputs[i].settingKey),
                                 i == blank ? QString() : goodValue(rule->inputs[i], i));
        Form1 form(host, SystemFileSystem(), programFolder.path(), dataFolder.path());
        form.fileList().append(QStringLiteral("/d/abc.txt"));
        host.journal.clear();
        form.PreviewRename();
        // The blank input's own message comes first, and the focus goes to its box.
        const QStringList journal = host.journal;
        QVERIFY2(journal.size() >= 2, qPrintable(journal.join(QLatin1Char('\n'))));
        QCOMPARE(journal[0], QStringLiteral("message: ") + QLatin1String(rule->inputs[blank].missing));
        QCOMPARE(journal[1], QStringLiteral("focus: ") + QLatin1String(rule->inputs[blank].settingKey));
        QVERIFY(form.plan().rows.isEmpty());
    }
}

void TestRuleTable::tool()
{
    QFETCH(const RuleSpec *, rule);
    // The whole line chooses the rule with its inputs; the path after it stays a path.
    std::vector<std::string> args = fullCommandLine(*rule);
    args.emplace_back("a1");
    const CliRequest request = parse(args);
    QVERIFY2(sameRule(request.rule, filledRule(*rule, rule->readsKeepExtension)), qPrintable(describe(request.rule)));
    QCOMPARE(request.sources.size(), std::size_t(1));
    QCOMPARE(request.sources[0].raw, QByteArray("a1"));

    // The help shows its usage and every line of its help.
    const QString help = QString::fromStdString(CliHelp());
    QVERIFY2(help.contains(QStringLiteral("  ") + rule->cliUsage()), qPrintable(rule->cliUsage()));
    for (const QString &line : QString::fromLatin1(rule->cliHelp).split(QLatin1Char('\n')))
        QVERIFY2(help.contains(line + QLatin1Char('\n')), qPrintable(line));
}

void TestRuleTable::toolRefusesIncompleteLines()
{
    QFETCH(const RuleSpec *, rule);
    const std::string option = rule->cliOption;
    const std::vector<std::string> full = fullCommandLine(*rule);
    if (const RuleInputSpec *own = rule->optionInput()) {
        // The option's value is required, also as its last argument.
        QCOMPARE(usageError({option}), QString::fromStdString("option " + option + " needs a value"));
        QVERIFY(!usageError({option + "=" + goodValue(*own, 0).toStdString()}).contains(QLatin1String("value")));
    } else {
        // An option without an input never takes the next argument: it stays a path.
        std::vector<std::string> args = full;
        args.emplace_back("a1");
        QCOMPARE(parse(args).sources.size(), std::size_t(1));
        QCOMPARE(usageError({option + "=x", "a1"}), QString::fromStdString("option " + option + " takes no value"));
    }
    // Each input with an option of its own is required.
    for (const RuleInputSpec &input : rule->inputs) {
        if (!input.cliOption)
            continue;
        std::vector<std::string> args;
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (full[i] == input.cliOption)
                ++i;
            else
                args.push_back(full[i]);
        }
        QCOMPARE(usageError(args),
                 QString::fromStdString(option + " needs " + input.cliOption + " " + KindOf(input.kind).helpName));
    }
    // Another rule's input option and the switch it does not read are refused.
    for (const RuleSpec &other : Rules()) {
        for (const RuleInputSpec &input : other.inputs) {
            bool own = false;
            for (const RuleInputSpec &mine : rule->inputs)
                own = own || (mine.cliOption && input.cliOption && std::string(mine.cliOption) == input.cliOption);
            if (!input.cliOption || own)
                continue;
            std::vector<std::string> args = full;
            args.insert(args.end(), {input.cliOption, "1", "a1"});
            QVERIFY(usageError(args).startsWith(QString::fromLatin1(input.cliOption) + QStringLiteral(" goes with ")));
        }
    }
    if (!rule->readsKeepExtension) {
        std::vector<std::string> args = full;
        args.insert(args.end(), {kKeepExtension.cliOption, "a1"});
        QVERIFY(usageError(args).startsWith(QString::fromLatin1(kKeepExtension.cliOption)));
    }
    // A second rule is refused.
    const RuleSpec &other = Rules()[rule == &Rules()[0] ? 1 : 0];
    std::vector<std::string> args = full;
    const std::vector<std::string> second = fullCommandLine(other);
    args.insert(args.end(), second.begin(), second.end());
    QVERIFY(usageError(args).startsWith(QStringLiteral("give exactly one of ")));
}

void TestRuleTable::settingKeysAreDistinct()
{
    // An input's key is also the name of its box: a key used twice would restore one box into
    // another, and a box named like the summary (Text8) would be found in its place.
    QStringList keys{Setting::kChosenRule.name(),     Setting::kExtension.name(),    Setting::kLastFolder.name(),
                     Setting::kSampleSnapshot.name(), kKeepExtension.setting.name(), QStringLiteral("Text8")};
    QStringList options;
    for (const RuleSpec &rule : Rules()) {
        options.append(QLatin1String(rule.cliOption));
        for (const RuleInputSpec &input : rule.inputs)
            keys.append(QLatin1String(input.settingKey));
    }
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    QCOMPARE(QSet<QString>(options.begin(), options.end()).size(), options.size());
}

QTEST_MAIN(TestRuleTable)
#include "tst_ruletable.moc"
