#pragma once
#include <QString>
#include <map>
#include <memory>

class QSoundEffect;

// Plays a wave held among the program's resources, once, in the background: nothing waits
// for it and nothing is reported when it cannot play (no sound output, for one).
class Sound {
public:
    virtual ~Sound() = default;
    // resource: a resource path such as res::kChime (":/sound/1.wav").
    virtual void play(const QString& resource) = 0;
};

class QtSound : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void play(const QString& resource) override;

private:
    // One effect per wave, kept so that a sound still playing is not cut short.
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};
