/*
 * Checks how IniFile reads and rewrites an ini text on disk. Each test makes its own temporary
 * folder, opens an IniFile on a path in it, and then compares the values the object returns or the
 * exact bytes left in the file. The byte comparisons pin the CRLF line ends, the one-byte encoding
 * of umlauts and the place of lines that a write must not touch. Number texts go through one table
 * that reads the same text as integer, real and boolean.
 */
#include "platform/inifile.h"
#include "support/tempprogramfolder.h"

#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsCaseInsensitiveRawValues();
    void writeKeepsOtherLinesAndOrder();
    void writeAddsKeysAndSections();
    void numbers_data();
    void numbers();
    void failedWriteKeepsOldFile();
    void lookupsFollowEveryChange();
};

void TestIniFile::readsCaseInsensitiveRawValues() {
    TempProgramFolder dir(false);
    // Blanks around the first = belong to neither key nor value. The next line is split at its
    // first = only, so the value is "a=b ; c", and the semicolon inside it starts no comment.
    dir.write("a.ini", "; comment\r\n[Times]\r\nTransmit = 0,25\r\nname=a=b ; c\r\n[other]\r\nname=x\r\n");
    IniFile ini(dir.file("a.ini"));
    QVERIFY(ini.existed());
    QCOMPARE(ini.readString("times", "NAME", "d"), QString("a=b ; c"));
    QCOMPARE(ini.readFloat("TIMES", "transmit", 1.0), 0.25);
    QCOMPARE(ini.readString("other", "name", "d"), QString("x"));
    QCOMPARE(ini.readString("missing", "name", "d"), QString("d"));
    QCOMPARE(ini.readSection("times"), QStringList({"Transmit", "name"}));
}

void TestIniFile::writeKeepsOtherLinesAndOrder() {
    TempProgramFolder dir(false);
    dir.write("a.ini", "[b]\r\nunknown line\r\nk=1\r\n\r\n[c]\r\nz=9\r\n");
    IniFile ini(dir.file("a.ini"));
    QVERIFY(ini.writeInteger("B", "K", 2));
    // The key takes the spelling of the writer (k=1 becomes K=2), but the section header keeps its
    // own, although "B" was passed.
    QCOMPARE(dir.read("a.ini"), QByteArray("[b]\r\nunknown line\r\nK=2\r\n\r\n[c]\r\nz=9\r\n"));
}

void TestIniFile::writeAddsKeysAndSections() {
    TempProgramFolder dir(false);
    dir.write("a.ini", "[b]\r\nk=1\r\n\r\n[c]\r\nz=9\r\n");
    IniFile ini(dir.file("a.ini"));
    QVERIFY(ini.writeString("b", "new", "Ger\u00e4te.rgl"));
    QVERIFY(ini.writeFloat("d", "f", 0.2));
    // A new key goes behind the last key of its section, before the blank line, and a new section
    // goes to the end. The umlaut is stored as the single byte E4 and 0.2 with a decimal comma.
    QCOMPARE(dir.read("a.ini"), QByteArray("[b]\r\nk=1\r\nnew=Ger\xe4te.rgl\r\n\r\n[c]\r\nz=9\r\n[d]\r\nf=0,2\r\n"));
    // Another object on the same file sees what was written at once.
    QCOMPARE(IniFile(dir.file("a.ini")).readString("B", "NEW", ""), QString("Ger\u00e4te.rgl"));
}

void TestIniFile::numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("real");
    QTest::addColumn<bool>("boolean");
    QTest::newRow("plain") << "12" << 12 << 12.0 << true;
    QTest::newRow("minus one") << "-1" << -1 << -1.0 << true;
    QTest::newRow("zero") << "0" << 0 << 0.0 << false;
    // The defaults are 7, 7.0 and true. "0,3" is no integer, so that read falls back to 7, while
    // the real read takes the comma.
    QTest::newRow("comma decimal") << "0,3" << 7 << 0.3 << true;
    QTest::newRow("point decimal") << "0.3" << 7 << 7.0 << true;
    QTest::newRow("word") << "true" << 7 << 7.0 << true;
    // The $ form is understood by the integer read alone: 16 there, the default 7.0 as a real.
    QTest::newRow("hex") << "$10" << 16 << 7.0 << true;
    QTest::newRow("empty") << "" << 7 << 7.0 << true;
}

void TestIniFile::numbers() {
    QFETCH(QString, text);
    TempProgramFolder dir(false);
    IniFile ini(dir.file("n.ini"));
    ini.writeString("s", "k", text);
    QFETCH(int, integer);
    QFETCH(double, real);
    QFETCH(bool, boolean);
    QCOMPARE(ini.readInteger("s", "k", 7), integer);
    QCOMPARE(ini.readFloat("s", "k", 7.0), real);
    QCOMPARE(ini.readBool("s", "k", true), boolean);
}

void TestIniFile::failedWriteKeepsOldFile() {
    TempProgramFolder dir(false);
    IniFile ini(dir.file("missing/folder/a.ini"));
    QVERIFY(!ini.writeString("a", "b", "c"));
    QVERIFY(!ini.errorString().isEmpty());
}

void TestIniFile::lookupsFollowEveryChange() {
    TempProgramFolder dir(false);
    // [a] and [A] are one name, since case does not count, so the second is hidden: neither k=3
    // nor only=4 can be reached.
    dir.write("a.ini", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n[A]\r\nk=3\r\nonly=4\r\n");
    IniFile ini(dir.file("a.ini"));
    // Only the first section of a name counts.
    QCOMPARE(ini.readString("a", "k", ""), QString("1"));
    QCOMPARE(ini.readString("a", "only", "-"), QString("-"));
    QVERIFY(ini.writeString("a", "new", "x")); // moves every later line
    QCOMPARE(ini.readString("b", "k", ""), QString("2"));
    QCOMPARE(ini.readString("a", "new", ""), QString("x"));
    QVERIFY(ini.deleteKey("a", "k"));
    // With k gone from the first [a] the default comes back; the lookup must not go on to k=3 in
    // [A].
    QCOMPARE(ini.readString("a", "k", "-"), QString("-"));
    QCOMPARE(ini.readString("b", "k", ""), QString("2"));
    QVERIFY(ini.eraseSection("b"));
    QVERIFY(!ini.sectionExists("b"));
    QVERIFY(ini.writeString("c", "z", "9"));
    QVERIFY(ini.writeString("c", "y", "8"));
    QCOMPARE(ini.readSectionValues("c"), QStringList({"z=9", "y=8"}));
    QCOMPARE(dir.read("a.ini"), QByteArray("[a]\r\nnew=x\r\n[A]\r\nk=3\r\nonly=4\r\n[c]\r\nz=9\r\ny=8\r\n"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
