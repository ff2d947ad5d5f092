#pragma once
// The head of a comic's page: cover, name, stars, type, state, author, the original
// author and the popularity, white over the page's header background.

#include "comics/reader/records/ComicsDetailModel.h"
#include "detail/kit/DetailHeaderViews.h"
#include "platform/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class ComicsDetailHeaderTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit ComicsDetailHeaderTableViewCell(QWidget *parent = nullptr);

    // Null changes nothing.
    void configCellData(const std::shared_ptr<ComicsDetailModel> &comic);
    void fillType(const QString &type);
    // "人气 / 12.3W" for 123456 views.
    static QString popularityText(qint64 viewTimes);

    platform::Label *mainInfoLabel1() const { return m_mainInfoLabel1; }
    platform::Label *mainInfoLabel2() const { return m_mainInfoLabel2; }
    platform::ImageView *mainCoverImageView() const { return m_head.cover; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ComicsDetailModel> m_dataModel;
    QString m_shownCover;
    DetailHeaderViews m_head;
    platform::Label *m_mainInfoLabel1;
    platform::Label *m_mainInfoLabel2;
};
