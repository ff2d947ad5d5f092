// Writes the fixture service's chapter audio: short sine tones as 16-bit mono PCM WAV
// files, each at its own pitch with a short fade at both ends so that no click marks a
// chapter change. The fixture compiles the files in; run this after changing a tone:
//     build/tools/make_audio_tones tests/support/fixture/audio

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSampleRate = 8000;

struct Tone {
    const char *name;
    double frequency;
    double seconds;
};

constexpr Tone kTones[] = {
    {"tone_a.wav", 440.0, 1.5},  {"tone_b.wav", 523.25, 1.5},   {"tone_c.wav", 659.25, 1.5},
    {"tone_d.wav", 783.99, 1.5}, {"tone_long.wav", 392.0, 6.0},
};

void putLE(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

QByteArray wav(const Tone &tone)
{
    const int samples = static_cast<int>(tone.seconds * kSampleRate);
    const int fade = kSampleRate / 50;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        double gain = 0.4;
        if (i < fade)
            gain *= static_cast<double>(i) / fade;
        else if (samples - i < fade)
            gain *= static_cast<double>(samples - i) / fade;
        const auto value = static_cast<qint16>(
            std::lround(gain * 32767.0 * std::sin(2.0 * M_PI * tone.frequency * i / kSampleRate)));
        putLE(pcm, static_cast<quint16>(value), 2);
    }
    QByteArray out("RIFF");
    putLE(out, 36 + pcm.size(), 4);
    out.append("WAVEfmt ");
    putLE(out, 16, 4);
    putLE(out, 1, 2); // PCM
    putLE(out, 1, 2); // mono
    putLE(out, kSampleRate, 4);
    putLE(out, kSampleRate * 2, 4); // bytes per second
    putLE(out, 2, 2);               // block align
    putLE(out, 16, 2);              // bits per sample
    out.append("data");
    putLE(out, pcm.size(), 4);
    out.append(pcm);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    for (const Tone &tone : kTones) {
        QFile file(folder.filePath(QString::fromLatin1(tone.name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(wav(tone)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", tone.name);
            return 1;
        }
    }
    return 0;
}
