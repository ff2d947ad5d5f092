#pragma once
// Small parts of list screens: a table and a collection view that carry their own
// items, a cell that shows one text of an item, and a model filled from a dictionary.

#include "platform/CollectionView.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

class ZRBaseTableView : public platform::TableView {
    Q_OBJECT
public:
    explicit ZRBaseTableView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    QVariantList &items() { return m_items; }
    // Empties the items and reloads.
    void reset();

private:
    QVariantList m_items;
};

class ZRBaseCollectionView : public platform::CollectionView {
    Q_OBJECT
public:
    explicit ZRBaseCollectionView(const QRectF &frame = QRectF(),
                                  std::unique_ptr<platform::CollectionViewLayout> layout = nullptr, QWidget *parent = nullptr);
    QVariantList &items() { return m_items; }
    // Free for the owner.
    platform::CollectionView *collectionView() const { return m_collectionView; }

private:
    QVariantList m_items;
    QPointer<platform::CollectionView> m_collectionView;
};

class ZRBaseCellDelegate {
public:
    virtual ~ZRBaseCellDelegate() = default;
};

class ZRBaseCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit ZRBaseCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    ZRBaseCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZRBaseCellDelegate *delegate) { m_delegate = delegate; }

    // The text label shows the item's value for `textKey`; a multi-line text sizes the cell.
    void configureWithInfo(const QVariant &info, const QString &textKey = QStringLiteral("name"));

private:
    ZRBaseCellDelegate *m_delegate = nullptr;
};

class ZRBaseModel {
public:
    virtual ~ZRBaseModel() = default;
    virtual void setPropertiesWithDic(const QVariantMap &dic) { Q_UNUSED(dic) }
};
