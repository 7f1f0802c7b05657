/*
 * Checks the sealing of short secrets with a key kept in a file. Each test sets the key folder to
 * one below a temporary folder, so the user's own key is never used. protect makes the key file
 * when it is missing and returns a marked text; unprotect needs that same key and gives back
 * either the secret or nothing. Failures are shown by a changed text, another key, a missing key
 * and a key file of the wrong size.
 */
#include "platform/protecteddata.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestProtectedData : public QObject {
    Q_OBJECT
private slots:
    void init() { ProtectedData::setKeyFolder(m_dir.path() + "/config"); }
    void cleanup() {
        // The key must be removed before the folder is reset, because keyFilePath follows the
        // folder in force.
        QFile::remove(ProtectedData::keyFilePath());
        ProtectedData::setKeyFolder({});
    }
    void sealsAndOpens();
    void keyFileIsPrivate();
    void anotherKeyOrAChangeCannotOpen();
    void openingNeverMakesAKey();
    void aDamagedKeyFileIsRefused();

private:
    QTemporaryDir m_dir;
};

namespace {
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits, so the result can be compared with a plain 0600.
    return st.st_mode & 0777;
}
} // namespace

void TestProtectedData::sealsAndOpens() {
    const auto a = ProtectedData::protect("4711");
    QVERIFY(a);
    QVERIFY(ProtectedData::isProtected(*a));
    QVERIFY(!a->contains("4711"));
    QVERIFY(!a->contains('=') && !a->contains(';') && !a->contains(' '));
    QCOMPARE(ProtectedData::unprotect(*a), std::optional<QString>("4711"));
    // A fresh nonce each time.
    const auto b = ProtectedData::protect("4711");
    QVERIFY(b && *a != *b);
    QCOMPARE(ProtectedData::unprotect(*b), std::optional<QString>("4711"));
    QVERIFY(!ProtectedData::isProtected("4711"));
    // A text without the mark is not handed back as if it had been opened; the caller has to ask
    // isProtected first.
    QVERIFY(!ProtectedData::unprotect("4711"));
}

void TestProtectedData::keyFileIsPrivate() {
    QVERIFY(!QFileInfo::exists(ProtectedData::keyFilePath()));
    QVERIFY(ProtectedData::protect("1"));
    QCOMPARE(QFileInfo(ProtectedData::keyFilePath()).size(), 32);
    QCOMPARE(modeOf(ProtectedData::keyFilePath()), mode_t(0600));
    // A key file that was made readable by others is closed again on use.
    ::chmod(QFile::encodeName(ProtectedData::keyFilePath()).constData(), 0644);
    QVERIFY(ProtectedData::protect("1"));
    QCOMPARE(modeOf(ProtectedData::keyFilePath()), mode_t(0600));
}

void TestProtectedData::anotherKeyOrAChangeCannotOpen() {
    const auto sealed = ProtectedData::protect("1234");
    QVERIFY(sealed);
    QString changed = *sealed;
    // The new character depends on the old one, so the text is certain to differ: an A becomes B,
    // and any other character becomes A.
    changed[changed.size() - 3] = changed.at(changed.size() - 3) == 'A' ? 'B' : 'A';
    QString error;
    QVERIFY(!ProtectedData::unprotect(changed, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!ProtectedData::unprotect("sb1:short"));
    QVERIFY(!ProtectedData::unprotect("sb1:%%%"));

    // A second key folder plays another user, whose valid key must not open the first one's text.
    ProtectedData::setKeyFolder(m_dir.path() + "/other");
    QVERIFY(ProtectedData::protect("x")); // makes the other user's key
    QVERIFY(!ProtectedData::unprotect(*sealed));
    QFile::remove(ProtectedData::keyFilePath());
}

void TestProtectedData::openingNeverMakesAKey() {
    const auto sealed = ProtectedData::protect("1234");
    QFile::remove(ProtectedData::keyFilePath());
    // A key made here could not open the old text anyway, so opening fails and leaves no file
    // behind.
    QVERIFY(!ProtectedData::unprotect(*sealed));
    QVERIFY(!QFileInfo::exists(ProtectedData::keyFilePath()));
}

void TestProtectedData::aDamagedKeyFileIsRefused() {
    QVERIFY(ProtectedData::protect("1"));
    QFile f(ProtectedData::keyFilePath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Five bytes instead of 32: protect has to report this and not make a new key.
    f.write("short");
    f.close();
    QString error;
    QVERIFY(!ProtectedData::protect("1", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(f.size(), 5); // never replaced: what was sealed under it might still be wanted
}

QTEST_GUILESS_MAIN(TestProtectedData)
#include "tst_protecteddata.moc"
