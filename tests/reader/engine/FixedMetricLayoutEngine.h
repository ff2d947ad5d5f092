#pragma once
// A layout engine of fixed metrics for exact pagination cases: every character is one
// unit wide, every line `lineHeight` high, lines break anywhere, paragraphs end at line
// feeds, and line spacing comes from the text's attributes as in the real engine.

#include "reader/engine/pages/TextLayoutEngine.h"

class FixedMetricLayoutEngine : public TextLayoutEngine {
public:
    explicit FixedMetricLayoutEngine(qreal lineHeight = 10) : m_lineHeight(lineHeight) {}

    QList<LaidOutLine> layoutLines(const platform::AttributedString &text, qreal width, qreal maximumHeight) const override
    {
        QList<LaidOutLine> lines;
        const int perLine = qMax(1, int(width));
        const QString &s = text.string();
        qreal y = 0;
        int start = 0;
        const int length = text.length();
        while (start < length || (start == 0 && length == 0)) {
            int end = start;
            while (end < length && s.at(end) != QLatin1Char('\n') && end - start < perLine)
                ++end;
            if (end < length && s.at(end) == QLatin1Char('\n'))
                ++end;
            const qreal spacing = text.attributesAt(start).lineSpacing.value_or(0);
            lines.append({start, end - start, y, m_lineHeight});
            y += m_lineHeight + spacing;
            if (lines.last().bottom() > maximumHeight || length == 0)
                break;
            start = end;
        }
        return lines;
    }

private:
    qreal m_lineHeight;
};
