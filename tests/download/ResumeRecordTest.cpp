/*
 * Pins both directions of the record's text form: what serialize() writes must parse back equal,
 * and text that cannot support a resume must give an empty optional.
 */
#include "download/ResumeRecord.h"

#include <gtest/gtest.h>

TEST(ResumeRecordTest, ReadsBackWhatItWrites)
{
    const ResumeRecord record{QStringLiteral("https://example.org/a.mp3"), 1234, "\"abc\"", 5000};
    EXPECT_EQ(ResumeRecord::parse(record.serialize()), record);
}

TEST(ResumeRecordTest, RefusesUnusableRecords)
{
    // The \n is a JSON escape, so that validator decodes to one with a real line break, unfit for
    // a header.
    const char *cases[] = {
        "",
        "not json",
        "[]",
        R"({"url":"file:///etc/passwd","bytes":10,"validator":"v"})",
        R"({"url":"https://h/a","bytes":-1,"validator":"v"})",
        R"({"url":"https://h/a","bytes":1.5,"validator":"v"})",
        R"({"url":"https://h/a","bytes":"10","validator":"v"})",
        R"({"url":"https://h/a","bytes":10,"validator":"a\nInjected: yes"})",
        R"({"url":"https://h/a","bytes":10})",
        R"({"url":"https://h/a","bytes":20,"validator":"v","total":10})",
    };
    for (const char *text : cases)
        EXPECT_FALSE(ResumeRecord::parse(QByteArray(text)).has_value()) << text;
}
