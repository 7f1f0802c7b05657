#pragma once
#include <QString>
#include <optional>

// Per-user protection of a small secret (the receiver PIN) in a settings file: the text is
// sealed with libsodium's crypto_secretbox under a key that only this user can read, kept
// in a key file (mode 0600) in the user's configuration folder and made on first use. A
// protected text is "sb1:" followed by the nonce and the sealed bytes in base64url, so it
// never looks like clear digits and holds no character the settings file treats specially.
namespace ProtectedData {

// The sealed form of `clear`; empty optional when the key cannot be had (`error` says why).
std::optional<QString> protect(const QString& clear, QString* error = nullptr);

// The clear text of a protected text; empty optional when it is not one, was sealed under
// another key, or was changed.
std::optional<QString> unprotect(const QString& stored, QString* error = nullptr);

// True when the text has the protected form (whether or not it can be opened here).
bool isProtected(const QString& stored);

// The folder of the key file: "QuarnelComposer" in the user's configuration folder. Tests
// point it at a folder of their own; an empty text restores the normal rule.
QString keyFolder();
void setKeyFolder(const QString& folder);
QString keyFilePath();

} // namespace ProtectedData
