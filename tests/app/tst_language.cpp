/*
 * Checks the table of interface texts that is filled from language files in the program folder and
 * asked for by key. Each test writes small files into a temporary folder, loads them by name
 * without extension and looks at the texts, the messages shown and the settings file. The table
 * and the active language are shared by the whole program, so the table is emptied before each
 * test and each data row. The last tests cover the help file named by a language and the fallback
 * to English at the start.
 */
#include "app/language.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QTest>

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void init() { SprachtabelleLeeren(); }
    void lines_data();
    void lines();
    void emptyLineEndsTheTable();
    void onlyTheFirst1500LinesAreRead();
    void shorterFileLeavesNothingOfTheOldLanguage();
    void missingFileKeepsTheOldTable();
    void nameMustBeAPlainFileName_data();
    void nameMustBeAPlainFileName();
    void loadingRecordsTheLanguageInTheSettingsFile();
    void helpItemFollowsTheHelpFile();
    void startFallbackMessages();
};

// Each line is the only line of a file; the key it gives must find the text.
void TestLanguage::lines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("key and text") << QByteArray("msg_a=Hello") << "msg_a" << "Hello";
    // Text after a second equals sign is dropped, so a translation cannot contain one.
    QTest::newRow("two equals signs") << QByteArray("msg_a=Hello=World") << "msg_a" << "Hello";
    // The whole line becomes the key with an empty text; looking it up gives the same result as an
    // unknown key.
    QTest::newRow("no equals sign") << QByteArray("just a key") << "just a key" << "";
    QTest::newRow("blanks kept") << QByteArray(" msg_a = Hello ") << " msg_a " << " Hello ";
    QTest::newRow("empty text") << QByteArray("msg_a=") << "msg_a" << "";
    // The file is read as Windows-1252, where the byte E4 is "ä"; taken as UTF-8 it would be
    // invalid.
    QTest::newRow("windows-1252") << QByteArray("msg_a=Ger\xe4te") << "msg_a" << "Ger\u00e4te";
}

void TestLanguage::lines() {
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QString, text);
    TempProgramFolder dir(false);
    // A second line that would give "text" for any key the first one misses.
    dir.write("language/test.lng", line + "\r\nother=x\r\n");
    QVERIFY(SprachdateiLaden("test"));
    QCOMPARE(SprachtextHolen(key), text);
    // Latin-1 is enough for the conversion here, because it agrees with Windows-1252 on the one
    // non-ASCII byte used.
    QCOMPARE(SprachzeileZerlegen(QString::fromLatin1(line)).key, key);
    // Keys are case-sensitive: the same key in the other case must find nothing.
    QCOMPARE(SprachtextHolen(key.toUpper() == key ? key.toLower() : key.toUpper()), QString());
    QCOMPARE(SprachtextHolen(""), QString());
    QCOMPARE(AktiveSpracheHolen(), QString("test"));
}

void TestLanguage::emptyLineEndsTheTable() {
    TempProgramFolder dir(false);
    QByteArray file;
    for (int i = 1; i <= 9; ++i)
        file += "k" + QByteArray::number(i) + "=t" + QByteArray::number(i) + "\r\n";
    file += "k1=second\r\n"; // line 10: a duplicate, the first one wins
    file += "\r\n";           // line 11
    file += "k12=t12\r\n";
    dir.write("language/test.lng", file);
    QVERIFY(SprachdateiLaden("test"));
    QCOMPARE(SprachtextHolen("k1"), QString("t1"));
    QCOMPARE(SprachtextHolen("k9"), QString("t9"));
    QCOMPARE(SprachtextHolen("k12"), QString());

    // A line that starts with "=" has an empty key and ends the table too.
    dir.write("language/test.lng", "a=1\r\n=x\r\nb=2\r\n");
    QVERIFY(SprachdateiLaden("test"));
    QCOMPARE(SprachtextHolen("a"), QString("1"));
    QCOMPARE(SprachtextHolen("b"), QString());
}

void TestLanguage::onlyTheFirst1500LinesAreRead() {
    TempProgramFolder dir(false);
    QByteArray file;
    // A hundred lines more than are read, so 1500 and 1501 show the limit exactly, from both
    // sides.
    for (int i = 1; i <= 1600; ++i)
        file += "k" + QByteArray::number(i) + "=t" + QByteArray::number(i) + "\n"; // LF ends work too
    dir.write("language/test.lng", file);
    QVERIFY(SprachdateiLaden("test"));
    QCOMPARE(SprachtextHolen("k1500"), QString("t1500"));
    QCOMPARE(SprachtextHolen("k1501"), QString());
    QCOMPARE(SprachtextHolen("k1600"), QString());
}

// Loading replaces the table and does not merge into it, so "c" from the longer file must be gone.
void TestLanguage::shorterFileLeavesNothingOfTheOldLanguage() {
    TempProgramFolder dir(false);
    dir.write("language/long.lng", "a=1\r\nb=2\r\nc=3\r\n");
    dir.write("language/short.lng", "a=one\r\n");
    QVERIFY(SprachdateiLaden("long"));
    QVERIFY(SprachdateiLaden("short"));
    QCOMPARE(SprachtextHolen("a"), QString("one"));
    QCOMPARE(SprachtextHolen("c"), QString());
}

void TestLanguage::missingFileKeepsTheOldTable() {
    TempProgramFolder dir(false);
    dir.write("language/test.lng", "a=1\r\n");
    QVERIFY(SprachdateiLaden("test"));
    Dialogs::clearShown();
    QVERIFY(!SprachdateiLaden("gone"));
    QCOMPARE(Dialogs::shownTexts(), QStringList{"Language-File not found.\n\r"});
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Error);
    QCOMPARE(SprachtextHolen("a"), QString("1"));
    // The name asked for becomes active even though its file is missing, while the table still
    // holds the texts of "test".
    QCOMPARE(AktiveSpracheHolen(), QString("gone"));
    // The settings file keeps the language that was loaded.
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("languagefiles", "active", ""), QString("test"));
}

void TestLanguage::nameMustBeAPlainFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("climbs out") << "../secret";
    QTest::newRow("slash") << "sub/test";
    QTest::newRow("backslash") << "sub\\test";
    QTest::newRow("absolute") << "/tmp/test";
    QTest::newRow("empty") << "";
}

void TestLanguage::nameMustBeAPlainFileName() {
    QFETCH(QString, name);
    TempProgramFolder dir(false);
    // These files lie where the climbing and nested names would lead, so a refusal comes from the
    // check of the name and not from a missing file.
    dir.write("secret.lng", "a=secret\r\n");
    dir.write("language/sub/test.lng", "a=sub\r\n");
    QVERIFY(!SprachdateiLaden(name));
    QCOMPARE(Dialogs::shownTexts(), QStringList{"Language-File not found.\n\r"});
    QCOMPARE(SprachtextHolen("a"), QString());
}

void TestLanguage::loadingRecordsTheLanguageInTheSettingsFile() {
    TempProgramFolder dir;
    dir.write("velmora.ini", "[LanguageFiles]\r\nActive=english\r\n[other]\r\nx=1\r\n");
    QVERIFY(SprachdateiLaden("deutsch"));
    // The existing entry is replaced in its place, found despite the capital in "Active", and the
    // section header and the other section stay byte for byte.
    QCOMPARE(dir.read("velmora.ini"), QByteArray("[LanguageFiles]\r\nactive=deutsch\r\n[other]\r\nx=1\r\n"));
    QCOMPARE(SprachtextHolen("btn_cancel"), QString("Abbrechen"));
}

void TestLanguage::helpItemFollowsTheHelpFile() {
    TempProgramFolder dir(false);
    std::vector<bool> shown;
    // The hook records each visibility reported, so the order and the number of calls can be
    // compared at the end.
    setHelpItemVisibilityHook([&shown](bool visible) { shown.push_back(visible); });
    dir.write("language/a.lng", "help_file=manual.pdf\r\n");
    dir.write("language/b.lng", "help_file=..\\velmora.ini\r\n");
    // The manual does not exist yet, so this load reports the item as hidden; the second load,
    // after the file is written, reports it as visible.
    QVERIFY(SprachdateiLaden("a"));
    dir.write("help/manual.pdf", "%PDF");
    QVERIFY(SprachdateiLaden("a"));
    QCOMPARE(HilfedateiPfad(), dir.file("help/manual.pdf"));
    QVERIFY(SprachdateiLaden("b")); // a help file name that climbs out is no help file
    QCOMPARE(HilfedateiPfad(), QString());
    // A failed load leaves the item as it was.
    QVERIFY(!SprachdateiLaden("missing"));
    // The hook refers to the local vector and must be removed before that goes out of scope.
    setHelpItemVisibilityHook({});
    // Four loads but three entries: the failed one makes no call.
    QCOMPARE(shown, (std::vector<bool>{false, true, false}));
}

void TestLanguage::startFallbackMessages() {
    {
        TempProgramFolder dir;
        SpracheBeimStartLaden("deutsch");
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        QCOMPARE(AktiveSpracheHolen(), QString("deutsch"));
    }
    {
        TempProgramFolder dir;
        // The language has no file, so English is loaded in its place and a message names the one
        // asked for.
        SpracheBeimStartLaden("klingon");
        QCOMPARE(Dialogs::shownTexts(),
                 QStringList{"Languagefile not found at given location:\n\rklingon\n\rUsing default. (english)"});
        QCOMPARE(AktiveSpracheHolen(), QString("english"));
        QCOMPARE(SprachtextHolen("btn_cancel"), QString("Cancel"));
    }
    {
        TempProgramFolder dir;
        // The path would lead to an existing file, yet a name with separators is refused like a
        // missing one and English is used.
        SpracheBeimStartLaden("../language/deutsch");
        QCOMPARE(Dialogs::shownTexts().size(), 1);
        QCOMPARE(AktiveSpracheHolen(), QString("english"));
    }
    {
        // A failed load keeps the old table, so the English texts of the block before would still
        // be found if it were not emptied here.
        SprachtabelleLeeren();
        TempProgramFolder dir(false);
        // In this folder not even the default language can be found, so a different message says
        // that loading was given up, and the table stays empty.
        SpracheBeimStartLaden("english");
        QCOMPARE(Dialogs::shownTexts(), QStringList{"Languagefile not found at given location or default-location."
                                                    "\n\rLoading of language-file aborted."});
        QCOMPARE(SprachtextHolen("btn_cancel"), QString());
    }
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
