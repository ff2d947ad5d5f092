#pragma once
// The pieces of a novel's directory table: a chapter's row, a volume's header (a tap on
// it hands over the volume) and a volume's footer with "添加章节". Each is 40 points high.

#include "platform/TableView.h"

#include <functional>
#include <memory>

class AuthorChapter;
class AuthorVolume;

namespace platform {
class Button;
class Label;
} // namespace platform

class ManagerNovelCategoryTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ManagerNovelCategoryTableViewCell");
    static constexpr qreal kHeight = 40;

    explicit ManagerNovelCategoryTableViewCell(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

    void setAuthorChapter(const std::shared_ptr<AuthorChapter> &chapter);
    std::shared_ptr<AuthorChapter> authorChapter() const { return m_authorChapter; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *accessIconLabel() const { return m_accessIconLabel; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<AuthorChapter> m_authorChapter;
    platform::Label *m_titleLabel;
    platform::Label *m_accessIconLabel;
    platform::View *m_lineView;
};

class ManagerNovelCategoryTableViewHeader : public platform::TableViewHeaderFooterView {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ManagerNovelCategoryTableViewHeader");
    using TapAction = std::function<void(const std::shared_ptr<AuthorVolume> &)>;

    explicit ManagerNovelCategoryTableViewHeader(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

    void setAuthorVolume(const std::shared_ptr<AuthorVolume> &volume);
    void setTapAction(TapAction action) { m_tapAction = std::move(action); }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *accessIconLabel() const { return m_accessIconLabel; }
    void tap();

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<AuthorVolume> m_authorVolume;
    TapAction m_tapAction;
    platform::Label *m_titleLabel;
    platform::Label *m_accessIconLabel;
    platform::View *m_lineView;
};

class ManagerNovelCategoryTableViewFooter : public platform::TableViewHeaderFooterView {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ManagerNovelCategoryTableViewFooter");
    using TapAction = std::function<void(const std::shared_ptr<AuthorVolume> &)>;

    explicit ManagerNovelCategoryTableViewFooter(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

    void setAuthorVolume(const std::shared_ptr<AuthorVolume> &volume) { m_authorVolume = volume; }
    void setTapAction(TapAction action) { m_tapAction = std::move(action); }
    platform::Button *createButton() const { return m_createButton; }
    platform::View *lineView() const { return m_lineView; }
    void tapCreateButton();

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<AuthorVolume> m_authorVolume;
    TapAction m_tapAction;
    platform::Button *m_createButton;
    platform::View *m_lineView;
};
