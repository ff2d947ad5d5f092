/*
 * Gives the store tests two record classes and the schema of their tables. Each class lists its
 * columns in a static recordClass(), pairing a column name with a member pointer or with a getter
 * and setter, and the mapping reads and writes records through that list. The names there have to
 * match the columns in sampleSchema, so a new column means a change in both places.
 */
#pragma once
// Record classes and schema used by the store tests.

#include "data/store/DBRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Every column kind, plus two members that are not columns.
struct Sample : DBRecord {
    int count32 = 0;
    qint64 bookId = 0;
    float sno = 0;
    QString title;
    QDateTime updated;
    QByteArray blob;
    bool converting = false;
    double ratio = 0;

    static const DBRecordClass &recordClass()
    {
        // Built on the first call and shared from then on; the key _id comes from the base class.
        static const DBRecordClass cls = DBRecordClass::of<Sample>(QStringLiteral("Sample"))
                                             .field("_id", &Sample::_id)
                                             .field("count32", &Sample::count32)
                                             .field("bookId", &Sample::bookId)
                                             .field("sno", &Sample::sno)
                                             .field("title", &Sample::title)
                                             .field("updated", &Sample::updated)
                                             .field("blob", &Sample::blob);
        return cls;
    }
};

// A record whose properties are reached through accessors.
class Note : public DBRecord {
public:
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    qint64 pos() const { return m_pos; }
    void setPos(qint64 pos) { m_pos = pos; }

    static const DBRecordClass &recordClass()
    {
        static const DBRecordClass cls = DBRecordClass::of<Note>(QStringLiteral("Note"))
                                             .field("_id", &Note::_id)
                                             .property("text", &Note::text, &Note::setText)
                                             .property("pos", &Note::pos, &Note::setPos);
        return cls;
    }

private:
    QString m_text;
    qint64 m_pos = 0;
};

// The title default lets a test tell a column left out of an insert from one written as NULL. Both
// tables are created only if missing, so the text can run again on an existing file.
inline QString sampleSchema()
{
    return QStringLiteral(
        "create table if not exists Sample (_id integer primary key, count32 integer, bookId bigint, sno float,"
        " title varchar(255) default 'untitled', updated timestamp, blob blob);"
        "create table if not exists Note (_id integer primary key, text text, pos bigint);");
}

// Texts that tend to break hand-built SQL or encodings.
inline QStringList awkwardTexts()
{
    // A question mark is also the sign for a bound value, and % and _ are wildcards in LIKE; the
    // emoji lies outside the 16-bit range and takes two QChars.
    return {QStringLiteral("it's \"quoted\""),
            QStringLiteral("100% sure"),
            QStringLiteral("under_score"),
            QStringLiteral("a?b"),
            QStringLiteral("'); drop table Sample; --"),
            QString::fromUtf8("轻小说 \xF0\x9F\x98\x80 \xF0\xA0\x80\x80"),
            QStringLiteral("")};
}
