// The tablet's directory records over the service's dictionaries, the in-place changes
// after each saved edit, the kept copy per account, and the popups' checks.

#include "TestSupport.h"

#include "author/records/NovelChapter.h"
#include "author/records/NovelDirectory.h"
#include "author/records/NovelDirs.h"
#include "author/tablet/TabletEditorChecks.h"
#include "data/api/ApiHooks.h"

#include <gtest/gtest.h>

namespace tabletdirectorytest {

// Checks the tablet editor's data layer on plain variant lists and maps, with no window and no
// fixture server. Records wrap one dictionary each, the directory functions edit a list passed by
// reference and report an Update, and the popup checks return a refusal text or nothing. Most
// tests are tables: a loop runs each case under its name, so a failure tells which row broke. The
// directory cases start from a fresh sampleDirs() and are compared through outline(), which
// flattens the nested list into readable lines. kNull stands for a key that is present but holds
// null, which is different from a missing key.
const QVariant kNull = QVariant::fromValue(nullptr);

TEST(NovelChapterRecord, ReadsEachFieldAsTheTableSays)
{
    // One row holds the stored dictionary and what the getters must give for it. The expected
    // numbers use -1 for absent, since 0 is a value that can really be stored.
    struct Case {
        const char *name;
        QVariantMap stored;
        qint32 chapId, novelId, volumeId, charCount, sno;
        QString title, content;
        bool isVip;
    };
    // The rows cover a complete entry, no keys at all, keys holding null, and loosely typed
    // numbers. In the last row the text "77" reads as 77 and a 64-bit 9104 as a 32-bit 9104, while
    // the keys left out still read as -1.
    const QList<Case> cases{
        {"full entry",
         {{"chapId", 900021},
          {"novelId", 9104},
          {"volumeId", 91041},
          {"title", "第一章"},
          {"content", "正文"},
          {"charCount", 1200},
          {"sno", 3},
          {"isVip", true}},
         900021,
         9104,
         91041,
         1200,
         3,
         "第一章",
         "正文",
         true},
        {"empty dictionary", {}, -1, -1, -1, -1, -1, QString(), QString(), false},
        {"nulls read as absent",
         {{"chapId", kNull}, {"title", kNull}, {"content", kNull}, {"isVip", kNull}, {"sno", kNull}},
         -1,
         -1,
         -1,
         -1,
         -1,
         QString(),
         QString(),
         false},
        {"numbers as text and 64-bit", {{"chapId", "77"}, {"novelId", qint64(9104)}}, 77, 9104, -1, -1, -1, QString(), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NovelChapter chapter(c.stored);
        EXPECT_EQ(chapter.chapId(), c.chapId);
        EXPECT_EQ(chapter.novelId(), c.novelId);
        EXPECT_EQ(chapter.volumeId(), c.volumeId);
        EXPECT_EQ(chapter.charCount(), c.charCount);
        EXPECT_EQ(chapter.sno(), c.sno);
        EXPECT_EQ(chapter.title(), c.title);
        // Qt treats a null string and an empty one as equal, so the comparison above can't tell
        // them apart. This check makes sure a missing title stays null.
        EXPECT_EQ(chapter.title().isNull(), c.title.isNull());
        EXPECT_EQ(chapter.content(), c.content);
        EXPECT_EQ(chapter.isVip(), c.isVip);
    }
}

TEST(NovelChapterRecord, NegativeNumbersAndMissingTextsAreStoredAsNull)
{
    // Starts without a dictionary, so the values checked below come from the setters alone.
    NovelChapter chapter;
    chapter.setVolumeId(-5);
    chapter.setTitle(QString());
    chapter.setChapId(0);
    chapter.setIsVip(true);
    const QVariantMap stored = chapter.values();
    // The key has to be there with a null in it. Had the setter merely removed it, value() would
    // give an invalid variant, whose type is not Nullptr. Setting -5 therefore stores null, and
    // the getter turns that null into -1.
    EXPECT_EQ(stored.value("volumeId").typeId(), QMetaType::Nullptr);
    EXPECT_EQ(chapter.volumeId(), -1);
    EXPECT_EQ(stored.value("title").typeId(), QMetaType::Nullptr);
    EXPECT_TRUE(chapter.title().isNull());
    // A key holding null counts as no membership, although it is present in values().
    EXPECT_FALSE(chapter.isHasMembershipByKey("title"));
    EXPECT_EQ(chapter.chapId(), 0) << "0 is a number, not a missing id";
    // The type is checked as well as the value, because a flag stored as a number would still
    // convert to true.
    EXPECT_EQ(stored.value("isVip").typeId(), QMetaType::Bool);
}

TEST(NovelChapterRecord, OwnsACopyAndSharesItsOwnDictionary)
{
    // The caller's map must keep its old title after the record's setter runs, so the record may
    // not write through to it.
    const QVariantMap callers{{"chapId", 1}, {"title", "旧"}};
    NovelChapter chapter(callers);
    chapter.setTitle("新");
    EXPECT_EQ(callers.value("title").toString(), "旧");

    // dictionary() hands out the record's own storage, not a copy: an insert made here is what
    // title() reads next, without passing through a setter.
    chapter.dictionary().insert("title", "直接改");
    EXPECT_EQ(chapter.title(), "直接改");

    // Replacing the dictionary drops every earlier value, so the getters fall back to their absent
    // results: -1, a null string and false.
    chapter.setMemberships(QVariantMap());
    EXPECT_TRUE(chapter.values().isEmpty());
    EXPECT_EQ(chapter.chapId(), -1);
    EXPECT_TRUE(chapter.title().isNull());
    EXPECT_FALSE(chapter.isVip());
    // A variant that holds no map is accepted too and leaves the record with an empty dictionary.
    chapter.setMemberships(QVariant());
    EXPECT_TRUE(chapter.values().isEmpty());
}

TEST(NovelDirsRecord, ReadsTheVolumeAndItsChapterList)
{
    // chapterList() gives back a variant rather than a list, so callers convert it with toList()
    // before counting or walking it.
    const NovelDirs volume(QVariantMap{
        {"volumeId", 91041}, {"title", "第一卷"}, {"sno", 1}, {"chapterList", QVariantList{QVariantMap{{"chapId", 1}}}}});
    EXPECT_EQ(volume.volumeId(), 91041);
    EXPECT_EQ(volume.title(), "第一卷");
    EXPECT_EQ(volume.sno(), 1);
    EXPECT_EQ(volume.chapterList().toList().size(), 1);
    // A null chapter list reads as an invalid variant. Its toList() is then simply empty, so code
    // that loops over the chapters needs no special case.
    const NovelDirs bare{QVariantMap{{"chapterList", kNull}}};
    EXPECT_FALSE(bare.chapterList().isValid());
    EXPECT_EQ(bare.sno(), -1);
}

QVariantMap chapterDict(qint32 chapId, qint32 volumeId, const QString &title)
{
    // Leaves out content, charCount and sno on purpose, so a test that cares about one of them has
    // to insert it itself.
    return {{"chapId", chapId}, {"novelId", 9104}, {"volumeId", volumeId}, {"title", title}};
}

QVariantList sampleDirs()
{
    // Two volumes with different ids let a case pair a valid section with the wrong volume, such
    // as section 0 with 91042. The second has no chapters, which gives the cases an empty volume
    // to add to.
    return {QVariantMap{
                {"volumeId", 91041},
                {"title", "第一卷 满月"},
                {"sno", 1},
                {"chapterList", QVariantList{chapterDict(900021, 91041, "第一章"), chapterDict(900022, 91041, "第二章")}}},
            QVariantMap{{"volumeId", 91042}, {"title", "第二卷 星灯"}, {"sno", 2}, {"chapterList", QVariantList()}}};
}

// The titles of the directory, volume by volume: "卷: 章, 章".
QStringList outline(const QVariantList &dirs)
{
    QStringList lines;
    for (const QVariant &v : dirs) {
        const NovelDirs volume(v.toMap());
        QStringList chapters;
        for (const QVariant &c : volume.chapterList().toList())
            chapters << NovelChapter(c.toMap()).title();
        // The two-argument arg() fills %2 and %3 in one pass, so a percent sign inside a title is
        // not taken for a placeholder. A volume without chapters ends in ": " with nothing after
        // it, and the expected lines keep that trailing blank.
        lines << QStringLiteral("%1 %2: %3").arg(volume.volumeId()).arg(volume.title(), chapters.join(", "));
    }
    return lines;
}

TEST(NovelDirectoryUpdates, EachSavedEditChangesOnlyItsEntry)
{
    using NovelDirectory::Update;
    // Each row pairs an edit with its reported result and the whole outline afterwards, so an edit
    // that reports correctly but touches a neighbouring entry still fails.
    struct Case {
        const char *name;
        std::function<Update(QVariantList &)> edit;
        Update update;
        QStringList outline;
    };
    // Three outcomes are told apart. Applied means the list now holds the edit. Reload means the
    // saved entry came without a usable id (0 for a volume, -1 for a chapter) and was not
    // inserted. Unchanged means the position no longer fits: the section or row is out of range,
    // or it holds another id. Row -1 asks for a new chapter: section 1 with row -1 appends to
    // volume 91042, while section 0 with row 1 replaces 900022.
    const QList<Case> cases{
        {"new volume at the end",
         [](QVariantList &d) { return NovelDirectory::addVolume(d, 812, "第三卷"); },
         Update::Applied,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: ", "812 第三卷: "}},
        {"new volume without an id",
         [](QVariantList &d) { return NovelDirectory::addVolume(d, 0, "第三卷"); },
         Update::Reload,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"rename",
         [](QVariantList &d) { return NovelDirectory::renameVolume(d, 1, 91042, "星灯卷"); },
         Update::Applied,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 星灯卷: "}},
        {"rename of a section that has gone",
         [](QVariantList &d) { return NovelDirectory::renameVolume(d, 5, 91042, "x"); },
         Update::Unchanged,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"rename of a section now holding another volume",
         [](QVariantList &d) { return NovelDirectory::renameVolume(d, 0, 91042, "x"); },
         Update::Unchanged,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"new chapter in the second volume",
         [](QVariantList &d) { return NovelDirectory::putChapter(d, 1, -1, chapterDict(900100, 91042, "新章")); },
         Update::Applied,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: 新章"}},
        {"new chapter without an id",
         [](QVariantList &d) { return NovelDirectory::putChapter(d, 1, -1, chapterDict(-1, 91042, "新章")); },
         Update::Reload,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"new chapter for a section that has gone",
         [](QVariantList &d) { return NovelDirectory::putChapter(d, 2, -1, chapterDict(900100, 91043, "新章")); },
         Update::Unchanged,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"new chapter for a section now holding another volume",
         [](QVariantList &d) { return NovelDirectory::putChapter(d, 0, -1, chapterDict(900100, 91042, "新章")); },
         Update::Unchanged,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"changed chapter in place",
         [](QVariantList &d) { return NovelDirectory::putChapter(d, 0, 1, chapterDict(900022, 91041, "第二章 改")); },
         Update::Applied,
         {"91041 第一卷 满月: 第一章, 第二章 改", "91042 第二卷 星灯: "}},
        {"changed chapter whose row has gone",
         [](QVariantList &d) { return NovelDirectory::putChapter(d, 0, 7, chapterDict(900022, 91041, "x")); },
         Update::Unchanged,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"changed chapter whose row holds another chapter",
         [](QVariantList &d) { return NovelDirectory::putChapter(d, 0, 0, chapterDict(900022, 91041, "x")); },
         Update::Unchanged,
         {"91041 第一卷 满月: 第一章, 第二章", "91042 第二卷 星灯: "}},
        {"any change to an empty directory",
         [](QVariantList &d) {
             // Section 0, row 0 and chapter 900021 would all match in the sample, so emptying the
             // list is the only reason this edit finds nothing.
             d.clear();
             return NovelDirectory::putChapter(d, 0, 0, chapterDict(900021, 91041, "x"));
         },
         Update::Unchanged,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, since the edit changes it in place and would otherwise carry
        // over into the next row.
        QVariantList dirs = sampleDirs();
        EXPECT_EQ(c.edit(dirs), c.update);
        EXPECT_EQ(outline(dirs), c.outline);
    }
}

TEST(NovelDirectoryUpdates, ARenameKeepsTheVolumesOtherKeysAndAChapterKeepsItsText)
{
    QVariantList dirs = sampleDirs();
    // Only the title may change. Rebuilding the entry from the id and the new name would lose its
    // order number and both chapters, which the next two checks look for.
    NovelDirectory::renameVolume(dirs, 0, 91041, "满月卷");
    EXPECT_EQ(dirs.at(0).toMap().value("sno").toInt(), 1);
    EXPECT_EQ(NovelDirs(dirs.at(0).toMap()).chapterList().toList().size(), 2);

    // The sample chapter has no content key, so the text read back below can only have come from
    // this saved dictionary. The replacement must therefore carry over keys beyond the id and
    // title.
    QVariantMap saved = chapterDict(900021, 91041, "第一章");
    saved.insert("content", "新的正文内容，十个字以上了");
    NovelDirectory::putChapter(dirs, 0, 0, saved);
    EXPECT_EQ(NovelChapter(NovelDirs(dirs.at(0).toMap()).chapterList().toList().at(0).toMap()).content(),
              "新的正文内容，十个字以上了");
}

TEST(NovelDirectoryCache, IsKeptUnderTheNovelsKeyOnlyWhileTheSessionLasts)
{
    EXPECT_EQ(NovelDirectory::cacheKey(9104), "MineNovelEditChapterDirsCacheKey_9104");
    // Read before writing, because a write is accepted only when it carries the generation of the
    // session still running.
    const quint64 generation = ApiHooks::sessionGeneration();
    NovelDirectory::writeCache(9104, sampleDirs(), generation);
    EXPECT_EQ(outline(NovelDirectory::readCache(9104)), outline(sampleDirs()));
    // The novel's id is part of the key, so what was kept for 9104 is not found under 9103.
    EXPECT_TRUE(NovelDirectory::readCache(9103).isEmpty());

    // A write that belongs to a session that has ended is dropped.
    NovelDirectory::writeCache(9104, {}, generation + 1);
    // The dropped write carried an empty list. Had it been taken, the size would now be 0 instead
    // of 2.
    EXPECT_EQ(NovelDirectory::readCache(9104).size(), 2);
}

TEST(TabletEditorChecks, RefuseWhatTheServiceWouldNotTake)
{
    // The character repeated here takes one UTF-16 unit, so the count given is also the length
    // that the checks measure.
    const QString forty(40, QChar(0x5B57));
    const QString nine(9, QChar(0x5B57));
    struct Case {
        const char *name;
        QString title, content;
        // No value means that the input is accepted; otherwise this is the exact text shown to the
        // user.
        std::optional<QString> refusal;
    };
    // Both limits are measured after trimming. A title of 2 blanks, 40 characters and a line break
    // is 43 units long but passes as 40, and a text of 9 padded with 4 line breaks is 13 long but
    // is still refused as 9. Five emoji make 10 units, which just reaches the minimum.
    const QList<Case> chapters{
        {"empty title", "", "十个字的正文内容写在这", QStringLiteral("请输入章节标题，标题不能为空！")},
        {"title of blanks and line breaks", " \n\t　", "十个字的正文内容写在这",
         QStringLiteral("请输入章节标题，标题不能为空！")},
        {"title of 40", forty, "十个字的正文内容写在这", std::nullopt},
        {"title of 41", forty + "x", "十个字的正文内容写在这", QStringLiteral("章节标题最长40个字！")},
        {"title of 40 with blanks around", "  " + forty + "\n", "十个字的正文内容写在这", std::nullopt},
        {"text of 9", "标题", nine, QStringLiteral("章节内容最少需要10个字！")},
        {"text of 9 padded with line breaks", "标题", "\n\n" + nine + "\n\n", QStringLiteral("章节内容最少需要10个字！")},
        {"text of 10", "标题", nine + "x", std::nullopt},
        {"text of 10 in surrogate pairs counts UTF-16 units", "标题", QString::fromUtf8("😀😀😀😀😀"), std::nullopt},
    };
    for (const Case &c : chapters) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TabletEditorChecks::chapterRefusal(c.title, c.content), c.refusal);
    }
    const QString thirtyTwo(32, QChar(0x5377));
    // Volume names follow the same pattern with a limit of 32: with two blanks on each side the
    // name is 36 units long and still passes. The content field is not used in these rows.
    const QList<Case> volumes{
        {"empty name", "", {}, QStringLiteral("请输入卷名，卷名不能为空！")},
        {"name of blanks", "   ", {}, QStringLiteral("请输入卷名，卷名不能为空！")},
        {"name of 32", thirtyTwo, {}, std::nullopt},
        {"name of 33", thirtyTwo + "x", {}, QStringLiteral("卷名最长32个汉字！")},
        {"name of 32 with two blanks each side", "  " + thirtyTwo + "  ", {}, std::nullopt},
    };
    for (const Case &c : volumes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TabletEditorChecks::volumeNameRefusal(c.title), c.refusal);
    }
}

} // namespace tabletdirectorytest
