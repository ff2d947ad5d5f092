#pragma once
// The rules the transfer server applies to what a browser sends: upload names, download
// ids, the page's file paths, the access code, and the numbers of a request. Pure and
// thread-safe; the server's connection thread calls them for every request.

#include <QByteArray>
#include <QString>

#include <optional>

namespace TransferRules {

// Longest accepted upload name, in UTF-8 bytes (the common file-system limit).
inline constexpr int kMaxNameBytes = 255;

enum class NameRefusal {
    None,
    Empty,   // nothing left after the folders ("", "a/")
    DotName, // "." or ".."
    Control, // a control character or a character that is not a valid text
    Hidden,  // a leading dot
    NotText, // not ending in ".txt" (any letter case)
    TooLong,
};

struct UploadName {
    // The cleaned name; the name that was refused otherwise (for the reply).
    QString name;
    NameRefusal refusal = NameRefusal::None;
    bool accepted() const { return refusal == NameRefusal::None; }
};

// The name a file part is stored under: its last component after any "/" or "\"
// (browsers on Windows send whole paths), checked against the rules above.
UploadName uploadName(const QString &sent);

// The HTTP status and the message a refusal is answered with.
int statusOf(NameRefusal refusal);
QString messageOf(NameRefusal refusal);

// The book id of a download path's rest ("/upload/<id>"): decimal digits only, positive,
// within 64 bits.
std::optional<qint64> bookIdOf(const QString &rest);

// The page file a request path names, relative to the page's folder ("/" is
// "index.html"); null when the path leaves the folder or names a hidden or odd entry.
QString webFilePath(const QString &urlPath);

// The content type a page file is sent with.
QByteArray contentTypeOf(const QString &fileName);

// Compares in time independent of where the texts differ.
bool codeMatches(const QByteArray &presented, const QByteArray &expected);

// A "Content-Length" value: decimal digits only, within 64 bits.
std::optional<qint64> contentLengthOf(const QByteArray &header);

// done × 100 / total, truncated, within 0..100; 0 for a total of 0 or less.
qint64 percentOf(qint64 done, qint64 total);

// "attachment; filename*=UTF-8''<percent-encoded name>" for a download.
QByteArray attachmentDisposition(const QString &name);

// Whether a request's "Host" names this server: the address the screen announces,
// "localhost" or "127.0.0.1", each alone or with the server's port. Any other name is a
// page of another site that had its name pointed at this device.
bool hostAllowed(const QByteArray &host, const QString &announced, quint16 port);

// Whether a request's "Origin" is the page's own: "http://", the name its "Host" gives
// and the server's port (left out at 80, as browsers write it). A page of another site
// open in the owner's browser sends its own origin.
bool ownOrigin(const QByteArray &origin, const QByteArray &host, quint16 port);

// How long a client address must wait after its |wrongCodes|-th wrong code: nothing for
// the first |allowed|, then one second, doubling with every further one up to five
// minutes.
qint64 wrongCodeWaitMs(int wrongCodes, int allowed);

// A fresh name for the hidden file an upload is written to before it gets its own name,
// and whether a name is one of those.
QString newStagingName();
bool isStagingName(const QString &name);

} // namespace TransferRules
