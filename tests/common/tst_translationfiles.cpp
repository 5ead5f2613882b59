// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped translations are complete: every text translated (no unfinished entry), every plural
// form written, and each translation keeps its source's placeholders and its Alt-key marker.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One message of a .ts file as read: its context, its source text, whether it is a plural
// (numerus) message, the type attribute of its translation and its translated forms.
struct Message
{
    QString context, source;
    bool numerus = false;
    QString type; // the translation's type: "unfinished", "obsolete", "vanished" or none
    // A plain message gets one form; a plural message gets one form per numerusform element.
    QStringList forms;
};

// Streams the XML, remembering the last context name and filling one Message as its elements
// arrive. A plain message is appended when its translation is read. A plural message is appended
// at its first numerusform, and later forms update that appended copy.
QList<Message> readMessages(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Everything but the context is reset, so nothing from the previous message carries
            // over; the numerus attribute decides how the forms are read.
            message =
                Message{context, {}, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"), {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural translation holds numerusform children, so its text is not read here, and
            // the loop goes on into those children.
            if (!message.numerus) {
                message.forms = {xml.readElementText()};
                messages.append(message);
            }
        } else if (name == QLatin1String("numerusform")) {
            message.forms.append(xml.readElementText());
            // For two forms, the first appends the message with ["one"], and the second sets
            // last().forms to ["one", "other"], because the list holds a copy, not the local
            // message.
            if (message.forms.size() == 1)
                messages.append(message);
            else
                messages.last().forms = message.forms;
        }
    }
    // A malformed file ends the run with the reader's message, instead of passing with the
    // messages read so far.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The placeholders a text holds: %1 ... %99, %n and %Ln.
QSet<QString> placeholders(const QString &text)
{
    // Matches %n, %Ln and % followed by one or two digits; "%1 of %Ln" gives {"%1", "%Ln"}. Being
    // static, it is compiled once for every call.
    static const QRegularExpression placeholder(QStringLiteral("%(L?n|\\d{1,2})"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// Alt-key markers: "&" before a letter, not "&&" nor a lone "&" between words ("Ctrl & Shift").
int mnemonics(const QString &text)
{
    // The lookbehind rejects a '&' that follows another '&', and the lookahead needs a word
    // character next. So "&File" counts 1, while "&&x" and "Ctrl & Shift" count 0.
    static const QRegularExpression marker(QStringLiteral("(?<!&)&(?=\\w)"));
    int count = 0;
    for (QRegularExpressionMatchIterator it = marker.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void complete_data();
    void complete();
};

void TestTranslationFiles::complete_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pluralForms");
    // The directory macro is a string literal joined with the file name at compile time; the
    // second column is how many plural forms each language must write.
    QTest::newRow("de") << QStringLiteral(QUILLORY_TRANSLATIONS_DIR "/quillory_de.ts") << 2;
    QTest::newRow("fr") << QStringLiteral(QUILLORY_TRANSLATIONS_DIR "/quillory_fr.ts") << 2;
}

void TestTranslationFiles::complete()
{
    QFETCH(QString, path);
    QFETCH(int, pluralForms);
    const QList<Message> messages = readMessages(path);
    // Guards against a file read as nearly empty, which would pass every check below with nothing
    // to check.
    QVERIFY(messages.size() > 100);
    // Problems are collected rather than failing at the first, so one run lists every bad message.
    QStringList faults;
    for (const Message &m : messages) {
        const QString where = m.context + QStringLiteral(" \"") + m.source.left(60) + QLatin1Char('"');
        // Any type at all (unfinished, obsolete or vanished) counts as a problem; only a
        // translation without the attribute passes.
        if (!m.type.isEmpty())
            faults << where + QStringLiteral(": ") + m.type;
        // A plural message needs exactly the language's number of forms, and a plain one exactly
        // one.
        if (m.forms.size() != (m.numerus ? pluralForms : 1))
            faults << where + QStringLiteral(": %1 forms").arg(m.forms.size());
        for (const QString &form : m.forms) {
            if (form.trimmed().isEmpty())
                faults << where + QStringLiteral(": empty");
            // A plural form may leave the count out ("one file" where the language says so);
            // every other placeholder must stay.
            QSet<QString> expected = placeholders(m.source);
            QSet<QString> found = placeholders(form);
            // %Ln is dropped from both sides, so a form with or without the count passes either
            // way, while a %1 dropped or added still fails.
            if (m.numerus) {
                expected.remove(QStringLiteral("%Ln"));
                found.remove(QStringLiteral("%Ln"));
            }
            if (found != expected)
                faults << where + QStringLiteral(": placeholders of \"%1\"").arg(form);
            if (mnemonics(form) != mnemonics(m.source))
                faults << where + QStringLiteral(": Alt-key marker of \"%1\"").arg(form);
        }
    }
    // All problems are joined, one per line, into the single failure message.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
