#include "foundation/values/AnswerVerdict.h"

AnswerVerdict AnswerVerdict::accept()
{
    AnswerVerdict verdict;
    verdict.m_kind = Kind::Accepted;
    return verdict;
}

AnswerVerdict AnswerVerdict::refuse(const QString &failureText)
{
    AnswerVerdict verdict;
    verdict.m_kind = Kind::Refused;
    verdict.m_text = failureText;
    return verdict;
}

QString AnswerVerdict::failureText() const
{
    switch (m_kind) {
    case Kind::Accepted: return {};
    case Kind::Refused: return m_text;
    case Kind::NoAnswer: break;
    }
    return QStringLiteral("很遗憾，服务器开小差了，请您耐心等待或重试！");
}
