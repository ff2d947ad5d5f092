#pragma once
// What an interrupted transfer leaves beside its part file, so that it can go on where
// it stopped: the address it was asked for (the record's key, kept across redirects),
// how many bytes of the part file are good, and the validator (ETag, else
// Last-Modified) of the body those bytes belong to. A record read from disk is outside
// input: anything malformed, or a record of another address, is no record at all.

#include <QByteArray>
#include <QString>

#include <optional>

struct ResumeRecord {
    QString url;
    qint64 bytes = 0;
    QByteArray validator;
    qint64 total = -1; // the whole body's length when known

    static std::optional<ResumeRecord> parse(const QByteArray &data);
    QByteArray serialize() const;

    // None when the file is missing or unusable.
    static std::optional<ResumeRecord> read(const QString &path);
    // Atomic: the old record stays when the write fails.
    bool write(const QString &path) const;

    bool operator==(const ResumeRecord &) const = default;
};
