// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the rules' options into a shell completion script of quillory-cli, from the rule table, so
// that the completions offer what the tool's parser takes. Usage: quillory_completions IN OUT
#include "ruletable.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <vector>

using namespace quillory;

namespace {

// The rule table's strings are read as Latin-1.
QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// An option of an input of its own ("--count"), with the rules that take it.
struct InputOption
{
    QString name;
    const RuleInputSpec *input;
    QStringList rules;
};

// Collects each distinct input option once, with every rule that takes it.
std::vector<InputOption> inputOptions()
{
    std::vector<InputOption> options;
    for (const RuleSpec &rule : Rules()) {
        for (const RuleInputSpec &input : rule.inputs) {
            if (!input.cliOption)
                continue;
            // A linear search keeps the options in first-seen table order. If two rules share
            // "--count", both rule names land in one InputOption, and input points at the first
            // rule's spec.
            auto known = options.begin();
            while (known != options.end() && known->name != latin1(input.cliOption))
                ++known;
            // known is end() here, so the new option goes last.
            if (known == options.end())
                known = options.insert(known, InputOption{latin1(input.cliOption), &input, {}});
            known->rules.append(latin1(rule.cliOption));
        }
    }
    return options;
}

QStringList keepExtensionRules()
{
    QStringList rules;
    for (const RuleSpec &rule : Rules())
        if (rule.readsKeepExtension)
            rules.append(latin1(rule.cliOption));
    return rules;
}

// For rules "--a" and "--b" this gives "with --a or --b: " followed by the keep-extension
// completion text.
QString keepExtensionLine()
{
    return QStringLiteral("with ") + keepExtensionRules().join(QStringLiteral(" or ")) + QStringLiteral(": ")
        + latin1(kKeepExtension.completion);
}

// For example, the kind's help name, then " for --a and --b".
QString inputOptionLine(const InputOption &option)
{
    return latin1(KindOf(option.input->kind).helpName) + QStringLiteral(" for ")
        + option.rules.join(QStringLiteral(" and "));
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Text inside a zsh _arguments description, within double quotes.
QString zshDescription(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (c == QLatin1Char('[') || c == QLatin1Char(']'))
            out += QStringLiteral("\\\\");
        out += c;
    }
    return out;
}

// Text inside single quotes for fish.
QString fishText(const QString &text)
{
    // Inside fish single quotes only backslash and the quote itself need escaping. The backslash
    // is replaced first so that the escapes added for quotes are not doubled.
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString withoutDashes(const QString &option)
{
    // Drops the first two characters, the "--" that fish's -l does not take.
    return option.mid(2);
}

QString fill(QString script)
{
    const std::vector<InputOption> inputs = inputOptions();
    const bool anyKeepExtension = !keepExtensionRules().isEmpty();
    QStringList valueOptions, allOptions, choices, inputNames, zsh, fish;
    for (const RuleSpec &rule : Rules()) {
        const QString name = latin1(rule.cliOption);
        const QString what = latin1(rule.completion);
        choices.append(name);
        allOptions.append(name);
        // A rule with an input of its own takes a value. zsh gets "=[...]" plus a ":name: "
        // action, fish gets -x, and the option joins valueOptions.
        const RuleInputSpec *own = rule.optionInput();
        if (own)
            valueOptions.append(name);
        // The exclusion group sits inside double quotes, so $rules is expanded by the script when
        // it runs. The line ends with a backslash to continue the _arguments call.
        zsh.append(
            QStringLiteral("  \"($rules --help --version --undo)") + name
            + (own ? QStringLiteral("=[") : QStringLiteral("[")) + zshDescription(what) + QLatin1Char(']')
            + (own ? QLatin1Char(':') + latin1(KindOf(own->kind).completionName) + QStringLiteral(": ") : QString())
            + QStringLiteral("\" \\"));
        // An undo takes no rule: fish offers none once --undo is there.
        fish.append(QStringLiteral("complete -c quillory-cli -n 'not __fish_seen_argument -l undo' -l ")
                    + withoutDashes(name) + (own ? QStringLiteral(" -x") : QString()) + QStringLiteral(" -d ")
                    + fishText(capitalised(what)));
    }
    // The keep-extension option is offered only if some rule reads it. It takes no value, so it
    // stays out of valueOptions and gets no -x.
    if (anyKeepExtension) {
        const QString name = latin1(kKeepExtension.cliOption);
        allOptions.append(name);
        inputNames.append(name);
        zsh.append(QStringLiteral("  \"") + name + QLatin1Char('[') + zshDescription(keepExtensionLine())
                   + QStringLiteral("]\" \\"));
        fish.append(QStringLiteral("complete -c quillory-cli -l ") + withoutDashes(name) + QStringLiteral(" -d ")
                    + fishText(capitalised(keepExtensionLine())));
    }
    // Each shared input option is listed once, after the rules, and always takes a value.
    for (const InputOption &option : inputs) {
        valueOptions.append(option.name);
        allOptions.append(option.name);
        inputNames.append(option.name);
        zsh.append(QStringLiteral("  \"") + option.name + QStringLiteral("=[") + zshDescription(inputOptionLine(option))
                   + QStringLiteral("]:") + latin1(KindOf(option.input->kind).completionName)
                   + QStringLiteral(": \" \\"));
        fish.append(QStringLiteral("complete -c quillory-cli -l ") + withoutDashes(option.name)
                    + QStringLiteral(" -x -d ") + fishText(capitalised(inputOptionLine(option))));
    }
    // Each placeholder is replaced in every place it occurs, with the join its spot in the
    // template expects.
    script.replace(QStringLiteral("@RULE_VALUE_OPTIONS@"), valueOptions.join(QStringLiteral(" | ")));
    script.replace(QStringLiteral("@RULE_OPTIONS@"), allOptions.join(QLatin1Char(' ')));
    script.replace(QStringLiteral("@RULE_CHOICES@"), choices.join(QLatin1Char(' ')));
    script.replace(QStringLiteral("@RULE_INPUT_OPTIONS@"), inputNames.join(QLatin1Char(' ')));
    script.replace(QStringLiteral("@ZSH_RULE_SPECS@"), zsh.join(QLatin1Char('\n')));
    script.replace(QStringLiteral("@FISH_RULE_SPECS@"), fish.join(QLatin1Char('\n')));
    return script;
}

} // namespace

int main(int argc, char **argv)
{
    // Exit code 2 for wrong usage, 1 for a file that cannot be read or written.
    if (argc != 3) {
        std::fputs("usage: quillory_completions TEMPLATE OUTPUT\n", stderr);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The template is read and the result written as UTF-8.
    const QByteArray script = fill(QString::fromUtf8(in.readAll())).toUtf8();
    QFile out(QString::fromLocal8Bit(argv[2]));
    // A short write counts as a failure, the same as an open that fails.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(script) != script.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
