#include "platform/Sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const QString& resource) {
    // Without an output device the effect could only fail; stay quiet instead.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    auto& effect = effects_[resource];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        // ":/sound/1.wav" is reached as "qrc:/sound/1.wav".
        effect->setSource(resource.startsWith(QLatin1Char(':'))
                              ? QUrl(QStringLiteral("qrc") + resource)
                              : QUrl::fromLocalFile(resource));
    }
    // Loading is asynchronous: a play() before the wave is ready starts it once it is.
    effect->stop();
    effect->play();
}
