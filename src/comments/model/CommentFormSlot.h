#pragma once
// A comment form's model that a comment page's model makes on first use, for its novel,
// and hears: every post the service accepts (code 1) calls `accepted` while `guard`
// lives. The hearing ends with the slot. The page's model hands out the form model by
// reference; whoever keeps it keeps the page's model alive.

#include "platform/reactive/Disposable.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

template <class Model>
class CommentFormSlot {
public:
    CommentFormSlot() = default;
    CommentFormSlot(const CommentFormSlot &) = delete;
    CommentFormSlot &operator=(const CommentFormSlot &) = delete;
    ~CommentFormSlot() { m_posts.dispose(); }

    Model &get(qint64 novelId, const QObject *guard, std::function<void()> accepted)
    {
        if (!m_model) {
            m_model = std::make_unique<Model>(novelId);
            QPointer<const QObject> alive(guard);
            m_posts = m_model->postSignal().subscribe([alive, accepted = std::move(accepted)](const QVariantMap &value) {
                if (alive && value.value(QStringLiteral("code")).toLongLong() == 1)
                    accepted();
            });
        }
        return *m_model;
    }

private:
    std::unique_ptr<Model> m_model;
    platform::reactive::Disposable m_posts;
};
