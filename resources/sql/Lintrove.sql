-- Tables of the object database, one per record class, named after the class, with one
-- column per mapped property and _id as the integer key.
--
-- This script runs in one transaction when a database file is created, and again on an
-- existing file whenever its text has changed since the file last ran it. Keep every
-- statement re-runnable: add a table or an index with "if not exists"; never drop,
-- rename or seed rows here.

-- A volume of a book.
create table if not exists Chapter (
    _id integer primary key,
    bookId bigint,
    sno float,
    title varchar(255),
    local bigint,
    pos bigint
);
create index if not exists Chapter_bookId on Chapter (bookId);

-- One chapter entry of a book.
create table if not exists Article (
    _id integer primary key,
    bookId bigint,
    chapterId bigint,
    csno float,
    sno float,
    title varchar(255),
    isDownload bigint,
    waitDownload bigint,
    local bigint,
    pos bigint,
    isVip bigint,
    needFireMoney bigint,
    charCount bigint,
    buy bigint
);
create index if not exists Article_bookId on Article (bookId);

-- The text of one chapter; _id is the chapter entry's.
create table if not exists ArticleContent (
    _id integer primary key,
    bookId bigint,
    chapterId bigint,
    content text,
    isVip bigint,
    needFireMoney bigint,
    charCount bigint,
    sno bigint,
    buy bigint
);
create index if not exists ArticleContent_bookId on ArticleContent (bookId);

create table if not exists Bookmark (
    _id integer primary key,
    bookId bigint,
    chapterId bigint,
    articleId bigint,
    pos bigint,
    summary varchar(255),
    percent float,
    createTime bigint
);
create index if not exists Bookmark_bookId on Bookmark (bookId);

-- The reading position of one book.
create table if not exists ReadingRecord (
    _id integer primary key,
    accountId bigint,
    bookId bigint,
    chapterId bigint,
    articleId bigint,
    pos bigint,
    updateTime bigint
);
create index if not exists ReadingRecord_bookId on ReadingRecord (bookId);

-- The settings store.
create table if not exists Setting (
    _id integer primary key,
    key varchar(255),
    value text,
    updateTime timestamp
);
create index if not exists Setting_key on Setting (key);

-- The search keyword history.
create table if not exists Keyword (
    _id integer primary key,
    name varchar(255),
    searchTime bigint
);
