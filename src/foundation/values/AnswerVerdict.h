#pragma once
// What a screen is told about a service answer: accepted, or the words that say why
// not. The request layer decides (data/api/ApiVerdict.h); a screen only tells.

#include <QString>

class AnswerVerdict {
public:
    // Nothing came back to judge: the request got no reply, or an empty one.
    AnswerVerdict() = default;
    static AnswerVerdict accept();
    // Refused, with the words a tip shows.
    static AnswerVerdict refuse(const QString &failureText);

    bool accepted() const { return m_kind == Kind::Accepted; }
    // Whether an answer came back at all; without one a screen may blame the network.
    bool answered() const { return m_kind != Kind::NoAnswer; }
    // Why the answer was not accepted, in the words a tip shows; empty when accepted.
    QString failureText() const;

private:
    enum class Kind { NoAnswer, Accepted, Refused };
    Kind m_kind = Kind::NoAnswer;
    QString m_text;
};
