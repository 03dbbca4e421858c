/*
 * Plays clips through OpenAL by lending each voice one source from a pool of at most 64. Play
 * uploads a clip's samples once into a buffer kept by clip address, takes a source, starts it and
 * files it in the voice table. There is no end-of-sound callback: Live asks OpenAL for the state
 * when a voice is queried or changed and releases ended ones, which puts their source back in the
 * pool. The AL calls act on the current context, which OpenOpenALDevice sets before the device
 * object exists.
 */
#include "platform/audio/openal_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/voice_table.hpp"
#include "platform/core/log.hpp"

namespace ft {
namespace {

// OpenAL Soft mixes up to 256 mono sources; the game rarely sounds more than a dozen at once.
constexpr size_t kMaxSources = 64;

class OpenALDevice : public AudioDevice {
public:
    OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenALDevice() override;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    std::string_view name() const override { return "OpenAL"; }
    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) override { return Live(voice) != nullptr; }
    double Position(VoiceId voice) override;
    float EffectiveGain(VoiceId voice) override;
    void SetMasterGain(float gain) override;
    void SetPaused(bool paused) override;

private:
    struct Voice {
        ALuint source = 0;
        VoiceSettings settings;
    };
    struct CachedBuffer {
        AudioClipPtr clip;  // keeps the key's address valid
        ALuint buffer = 0;
    };
    ALuint BufferFor(const AudioClipPtr& clip);
    ALuint TakeSource();
    void Apply(const Voice& voice);
    void Release(VoiceId id);
    Voice* Live(VoiceId id);
    void ReclaimEnded();

    ALCdevice* device_;
    ALCcontext* context_;
    VoiceTable<Voice> voices_;
    std::vector<ALuint> idleSources_;
    // Sources generated so far, playing and idle together; they are deleted only with the device.
    size_t sourceCount_ = 0;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    float master_ = 1.0f;
    bool paused_ = false;
    bool warnedFull_ = false;
};

OpenALDevice::~OpenALDevice() {
    // Releasing first moves every voice's source into idleSources_, so one call deletes them all,
    // and detaches the buffers, which OpenAL refuses to delete while a source uses them. The
    // context goes before its device.
    voices_.ForEach([&](VoiceId id, Voice&) { Release(id); });
    if (!idleSources_.empty())
        alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
    for (auto& [key, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenALDevice::BufferFor(const AudioClipPtr& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    // Clears an older error, so the check below speaks only for these calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto bytes = static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t));
    alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(), bytes, clip->sampleRate);
    // A failed clip is not cached, so its next Play tries the upload again.
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("audio: the clip " + clip->name + " could not be loaded into OpenAL; it stays silent");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenALDevice::ReclaimEnded() {
    voices_.ForEach([&](VoiceId id, Voice&) { Live(id); });
}

ALuint OpenALDevice::TakeSource() {
    // Ended sounds are collected before a new source is made, so the pool grows only when its
    // sources are all in use.
    if (idleSources_.empty()) ReclaimEnded();
    if (idleSources_.empty() && sourceCount_ < kMaxSources) {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourceCount_;
        // Every sound of the game is flat: no position, no distance fall-off.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        return source;
    }
    if (idleSources_.empty()) return 0;
    ALuint source = idleSources_.back();
    idleSources_.pop_back();
    return source;
}

void OpenALDevice::Apply(const Voice& voice) {
    alSourcef(voice.source, AL_GAIN, voice.settings.volume * master_);
    alSourcef(voice.source, AL_PITCH, voice.settings.pitch);
    alSourcei(voice.source, AL_LOOPING, voice.settings.loop ? AL_TRUE : AL_FALSE);
}

VoiceId OpenALDevice::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return {};
    const ALuint source = TakeSource();
    if (!source) {
        if (!warnedFull_) Log::Warning("audio: every voice is busy; a sound was dropped");
        warnedFull_ = true;
        return {};
    }
    Voice voice{source, settings};
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(voice);
    alSourcePlay(source);
    // Played and then paused, because Live counts only playing and paused sources as alive; one
    // never started would be released at the next look. Lifting the pause then lets it sound.
    if (paused_) alSourcePause(source);
    return voices_.Add(voice);
}

void OpenALDevice::Release(VoiceId id) {
    Voice* voice = voices_.Find(id);
    if (!voice) return;
    // Stopped first, since OpenAL rejects a buffer change on a playing or paused source. The
    // source number is copied to the pool before Free gives up the entry that holds it.
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, 0);
    idleSources_.push_back(voice->source);
    voices_.Free(id);
}

OpenALDevice::Voice* OpenALDevice::Live(VoiceId id) {
    Voice* voice = voices_.Find(id);
    if (!voice) return nullptr;
    // If the query fails, the value stays AL_STOPPED and the voice counts as ended.
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) return voice;
    Release(id);
    return nullptr;
}

void OpenALDevice::Stop(VoiceId voice) {
    Release(voice);
}

void OpenALDevice::Change(VoiceId id, const VoiceSettings& settings) {
    Voice* voice = Live(id);
    if (!voice) return;
    voice->settings = settings;
    Apply(*voice);
}

double OpenALDevice::Position(VoiceId id) {
    const Voice* voice = Live(id);
    if (!voice) return 0.0;
    ALfloat seconds = 0;
    // Measured in the clip's own seconds: at pitch 2 it advances by two each real second, and it
    // wraps with a loop.
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

float OpenALDevice::EffectiveGain(VoiceId id) {
    const Voice* voice = Live(id);
    if (!voice) return 0.0f;
    ALfloat gain = 0;
    alGetSourcef(voice->source, AL_GAIN, &gain);
    return gain;
}

void OpenALDevice::SetMasterGain(float gain) {
    master_ = gain;
    // Each voice keeps its own volume apart from the master, so the product can be rebuilt: volume
    // 0.5 under master 0.8 gives 0.4.
    voices_.ForEach(
        [&](VoiceId, Voice& voice) { alSourcef(voice.source, AL_GAIN, voice.settings.volume * master_); });
}

void OpenALDevice::SetPaused(bool paused) {
    // Without this, a repeated unpause would call alSourcePlay on playing sources, which sends
    // them back to their beginning.
    if (paused == paused_) return;
    paused_ = paused;
    voices_.ForEach([&](VoiceId id, Voice& voice) {
        // Playing a stopped source would sound it again, so ended voices are released instead.
        if (!Live(id)) return;
        if (paused) {
            alSourcePause(voice.source);
        } else {
            alSourcePlay(voice.source);  // resumes a paused source where it stood
        }
    });
}

}  // namespace

std::unique_ptr<AudioDevice> OpenOpenALDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("audio: OpenAL found no output device");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Warning("audio: OpenAL could not create a context on its device");
        // A failed step undoes the earlier ones, context before device.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALDevice>(device, context);
}

}  // namespace ft
