/*
 * Builds filler text by drawing from a fixed character table, one whole paragraph at a time, then
 * cuts it to the length asked for.
 */
#pragma once
// Generated Chinese prose for the benchmarks: paragraphs of sentences of common
// characters, the same for the same seed.

#include <QString>

#include <random>

inline QString chineseText(int length, unsigned seed)
{
    static const QString characters = QStringLiteral(
        "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多定行"
        "学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因由其些然"
        "前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无"
        "系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组"
        "见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增"
        "争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报斗完类八"
        "离华名确才科张信马节话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须际商非验"
        "连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精值号率族维划选标写存候毛亲快效斯"
        "院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照参红细引听该铁价严");
    // All draws share this one generator, so adding, dropping or reordering a draw changes all the
    // text after it.
    std::mt19937 random(seed);
    // Both ends of the range are included, hence the - 1: without it a draw could index one past
    // the table.
    std::uniform_int_distribution<int> pick(0, int(characters.size()) - 1);
    std::uniform_int_distribution<int> sentence(8, 30);
    std::uniform_int_distribution<int> paragraph(2, 8);
    QString text;
    text.reserve(length + 64);
    while (text.size() < length) {
        text += QStringLiteral("　　");
        const int sentences = paragraph(random);
        for (int s = 0; s < sentences; ++s) {
            const int n = sentence(random);
            for (int i = 0; i < n; ++i)
                text += characters.at(pick(random));
            text += s % 3 == 2 ? QStringLiteral("！") : QStringLiteral("，");
        }
        // Overwrites the last sentence's mark: three sentences end in ，，。 and not ，，！.
        text.back() = QChar(u'。');
        text += QLatin1Char('\n');
    }
    // A paragraph is 21 to 251 characters long, so the loop can overshoot; the cut may fall in
    // mid-sentence.
    text.truncate(length);
    return text;
}
