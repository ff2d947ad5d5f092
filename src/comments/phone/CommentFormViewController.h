#pragma once
// What the phone comment forms share: a dimmed backdrop over the whole screen, under the
// form, which the form's own tap handler hears; they hear the keyboard come and go while
// they are on screen (from will-appear to did-disappear); a refused text is a tip, a sent
// one shows the busy sign until the service answers; and they show their tips on the page
// that hosts them, which outlives a form that closes itself at once.

#include "platform/ViewController.h"
#include "platform/reactive/Signal.h"

#include <QRectF>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class CommentFormViewController : public platform::ViewController {
    Q_OBJECT
public:
    ~CommentFormViewController() override;

    platform::View *backgroundView() const { return m_backgroundView; }
    // How far the form stands above its resting edge: the bottom of the screen, or the
    // emoticon pad for a bar that rests on one.
    qreal containerBottonSpace() const { return m_bottomSpace; }

protected:
    CommentFormViewController() = default;

    // The platform's root view (which reports its layout passes) with the backdrop in it,
    // black at `alpha`; a tap on the backdrop calls `tapped` with the view it landed on.
    void loadRootWithBackdrop(int alpha, std::function<void(platform::View *)> tapped);
    // `frame`: the keyboard's frame at the bottom of the screen.
    virtual void keyboardWillShow(const QRectF &frame) = 0;
    virtual void keyboardWillHide() = 0;
    void showTip(const QString &text);
    // Shows `refusal` as a tip and answers true; answers false where there is none.
    bool refusedWithTip(const std::optional<QString> &refusal);
    // The busy sign over the form while a post is on its way.
    void showSending();
    // The service's answers to this form's posts: the busy sign goes; an accepted post
    // says so and calls `accepted`, a refused one shows the service's message.
    void hearPostAnswers(platform::reactive::Signal<QVariantMap> answers, std::function<void()> accepted);

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Spreads the backdrop over the whole view.
    void viewDidLayoutSubviews() override;

    qreal m_bottomSpace = 0;

private:
    platform::View *m_backgroundView = nullptr;
    bool m_observingKeyboard = false;
};

// A form over the model it posts through, which it shares with whoever made it (the
// model's owner stays alive with the form). Forms are made only by instanceWithViewModel,
// and never without a model; a form names this base its friend.
template <class Form, class Model>
class CommentFormOf : public CommentFormViewController {
public:
    static Form *instanceWithViewModel(std::shared_ptr<Model> viewModel) { return new Form(std::move(viewModel)); }

    Model *viewModel() const { return m_viewModel.get(); }

protected:
    explicit CommentFormOf(std::shared_ptr<Model> viewModel) : m_viewModel(std::move(viewModel)) { Q_ASSERT(m_viewModel); }

    std::shared_ptr<Model> m_viewModel;
};
