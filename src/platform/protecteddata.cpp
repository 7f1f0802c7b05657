/*
 * Seals texts with libsodium's secret box under a key kept in a per-user file. protect() returns
 * the prefix followed by the base64 form of nonce, authentication tag and cipher text; unprotect()
 * takes that apart again. Both get the key through loadKey(), but only protect() may create one,
 * since a new key could not open anything sealed earlier. Failure is an empty optional, with the
 * reason in error if the caller passed one.
 */
#include "platform/protecteddata.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProtectedData {
namespace {

const QString kPrefix = QStringLiteral("sb1:");
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString& folderOverride() {
    static QString folder;
    return folder;
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// To be called right after the failed call, before another one changes errno.
QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The key, wiped when it goes out of scope.
struct Key {
    // Holds no usable key until loadKey() has returned true. Copying is disabled so that no second
    // copy is left unwiped.
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

bool readAll(int fd, unsigned char* out, size_t size) {
    size_t done = 0;
    // read() may deliver fewer bytes than asked or be interrupted by a signal, hence the loop. A
    // file that ends early is a failure.
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    // The file holds exactly one key.
    unsigned char extra;
    return ::read(fd, &extra, 1) == 0;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    // A successful write() may still sit in the kernel's cache, so a failing fsync() counts as a
    // failed write.
    return ::fsync(fd) == 0;
}

bool openExisting(const QByteArray& path, Key& key, QString* error) {
    // O_NOFOLLOW makes the open fail when the key file itself is a symbolic link.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        setError(error, QStringLiteral("cannot open the key file: ") + errnoText());
        return false;
    }
    struct stat st {};
    // Tested on the open descriptor, not on the path, so the file examined is the one read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    // Access for group and others is removed before reading: mode 0644 leaves 044 under the mask
    // and becomes 0600.
    if (ok && (st.st_mode & 077))
        ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ok = ok && readAll(fd, key.bytes, sizeof key.bytes);
    ::close(fd);
    if (!ok)
        setError(error, QStringLiteral("the key file is not a key of this user"));
    return ok;
}

// The user's key: read from the key file, or (when `create`) made and stored there on first
// use.
bool loadKey(Key& key, bool create, QString* error) {
    // A repeated sodium_init() returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        setError(error, QStringLiteral("libsodium could not be initialised"));
        return false;
    }
    const QByteArray path = QFile::encodeName(keyFilePath());
    // An existing file that cannot be used is reported, not replaced: a fresh key would leave the
    // texts sealed under the old one unreadable.
    if (::access(path.constData(), F_OK) == 0)
        return openExisting(path, key, error);
    if (!create) {
        setError(error, QStringLiteral("there is no key file"));
        return false;
    }
    const QString folder = keyFolder();
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("cannot create the folder ") + folder);
        return false;
    }

    // Made with O_EXCL and mode 0600 from the start, so the key is never readable by others
    // and a key made at the same moment elsewhere is not overwritten.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // The file appeared after the access() test; its key is used so that both makers share
        // one.
        if (errno == EEXIST)
            return openExisting(path, key, error);
        setError(error, QStringLiteral("cannot create the key file: ") + errnoText());
        return false;
    }
    crypto_secretbox_keygen(key.bytes);
    const bool ok = writeAll(fd, key.bytes, sizeof key.bytes);
    ::close(fd);
    // A partial file has to go, or later calls would find it, reject its length and never make a
    // new key.
    if (!ok) {
        ::unlink(path.constData());
        setError(error, QStringLiteral("cannot write the key file"));
    }
    return ok;
}

} // namespace

QString keyFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/QuarnelComposer");
}

void setKeyFolder(const QString& folder) { folderOverride() = folder; }

QString keyFilePath() { return keyFolder() + QStringLiteral("/protected-data.key"); }

bool isProtected(const QString& stored) { return stored.startsWith(kPrefix); }

std::optional<QString> protect(const QString& clear, QString* error) {
    Key key;
    if (!loadKey(key, true, error))
        return std::nullopt;
    const QByteArray message = clear.toUtf8();
    // The nonce takes 24 bytes and the tag 16, so a text of 5 bytes seals to 45, which is 60
    // base64 characters or 64 with the prefix.
    QByteArray sealed(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not be used twice under one key, so each text gets a random one. It is stored
    // in front because opening needs it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce, key.bytes);
    return kPrefix + QString::fromLatin1(sealed.toBase64(kBase64));
}

std::optional<QString> unprotect(const QString& stored, QString* error) {
    if (!isProtected(stored)) {
        setError(error, QStringLiteral("not a protected text"));
        return std::nullopt;
    }
    // Without the abort flag Qt would skip invalid characters and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // An empty text seals to exactly the overhead, so equality is accepted. The test also keeps
    // the message size below from going negative.
    if (!decoded || decoded.decoded.size() < overhead) {
        setError(error, QStringLiteral("the protected text is damaged"));
        return std::nullopt;
    }
    Key key;
    if (!loadKey(key, false, error))
        return std::nullopt;
    const QByteArray& sealed = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray message(sealed.size() - overhead, Qt::Uninitialized);
    // The tag is verified here; a wrong key and changed bytes give the same failure and cannot be
    // told apart.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES),
                                   nonce, key.bytes) != 0) {
        setError(error, QStringLiteral("the protected text was sealed under another key or changed"));
        return std::nullopt;
    }
    return QString::fromUtf8(message);
}

} // namespace ProtectedData
