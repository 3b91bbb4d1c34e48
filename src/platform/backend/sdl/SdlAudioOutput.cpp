/*
 * Plays clips through SDL_mixer, with one music stream and a fixed set of channels for other
 * sounds. Starting a clip yields a voice id; later calls look that voice up and touch the mixer
 * only while it still holds the stream or its channel. Decoded sounds are cached by path until
 * destruction, whereas music is streamed from its clip's bytes. If no audio device opens, voices
 * are still recorded but nothing reaches the mixer.
 */
#include "platform/backend/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/framework/Log.h"

namespace Tovaro::Backend {
using Framework::Log;

namespace {
// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64 and 1.7 gives 128.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
// Zero or negative seconds give 0, meaning no fade; 0.25 gives 250.
int ToMs(float seconds) { return seconds > 0 ? static_cast<int>(std::lround(seconds * 1000.0f)) : 0; }
} // namespace

SdlAudioOutput::SdlAudioOutput() {
    // Audio may already have been started elsewhere; the destructor shuts the subsystem down only
    // if it was started here.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("No audio device, the game runs silent: {0}", SDL_GetError());
            return;
        }
        m_StartedSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("No audio device, the game runs silent: {0}", Mix_GetError());
        return;
    }
    m_Open = true;
    Mix_AllocateChannels(kChannels);
    m_ChannelOwner.assign(kChannels, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (m_Open) {
        // Playback stops before the chunks are freed, and both music and chunks are freed before
        // the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        ReleaseMusic();
        for (auto& [path, chunk] : m_Chunks) Mix_FreeChunk(chunk);
        m_Chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_StartedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::ReleaseMusic() {
    if (m_Music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_Music);
        m_Music = nullptr;
    }
    // The clip is let go only after the music is freed, because the stream reads from the clip's
    // bytes while it exists.
    m_MusicClip.reset();
    m_MusicVoice = 0;
}

// Decodes a sound on first use and returns the cached chunk afterwards, so clips with the same
// path share one chunk. A failed decode isn't cached, so the next play tries again.
Mix_Chunk* SdlAudioOutput::Chunk(const std::shared_ptr<const Framework::BinaryAsset>& clip) {
    auto found = m_Chunks.find(clip->path);
    if (found != m_Chunks.end()) return found->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        Log::Warning("Can not decode sound '{0}': {1}", clip->path, Mix_GetError());
        return nullptr;
    }
    m_Chunks.emplace(clip->path, chunk);
    return chunk;
}

// Returns the new voice's id, or 0 when there is no clip, decoding fails or the sound can't be
// started.
int SdlAudioOutput::Play(const Framework::AudioPlay& play) {
    if (!play.clip) return 0;
    Voice voice;
    voice.music = play.groupName == "Music";
    voice.loop = play.loop;
    voice.clip = play.clip;
    const int id = ++m_Next;

    if (!m_Open) {
        // Silent: a clip "plays out" at once; a loop lasts until stopped.
        voice.stopped = !play.loop;
        m_Voices.emplace(id, std::move(voice));
        return id;
    }

    if (voice.music) {
        // One music stream: a new music replaces the old one at once (a fading one included;
        // the mixer would otherwise wait for its fade).
        ReleaseMusic();
        m_MusicClip = play.clip;
        SDL_RWops* rw = SDL_RWFromConstMem(play.clip->bytes.data(), static_cast<int>(play.clip->bytes.size()));
        m_Music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (m_Music == nullptr) {
            Log::Warning("Can not decode music '{0}': {1}", play.clip->path, Mix_GetError());
            return 0;
        }
        Mix_VolumeMusic(ToMixVolume(play.volume));
        // For music, 1 means play once; for the channel call below the count is of extra repeats,
        // so there 0 means play once.
        if (Mix_FadeInMusicPos(m_Music, play.loop ? -1 : 1, ToMs(play.fadeInSeconds), play.time) != 0) {
            Log::Warning("Can not play music '{0}': {1}", play.clip->path, Mix_GetError());
            ReleaseMusic();
            return 0;
        }
        m_MusicVoice = id;
    } else {
        Mix_Chunk* chunk = Chunk(play.clip);
        if (chunk == nullptr) return 0;
        const int channel = Mix_FadeInChannelTimed(-1, chunk, play.loop ? -1 : 0, ToMs(play.fadeInSeconds), -1);
        if (channel < 0 || channel >= kChannels) {
            Log::Warning("No free channel for sound '{0}'.", play.clip->path);
            return 0;
        }
        Mix_Volume(channel, ToMixVolume(play.volume));
        // Channels are reused, so the latest owner is noted; an older voice that had this channel
        // then counts as ended.
        m_ChannelOwner[static_cast<std::size_t>(channel)] = id;
        voice.channel = channel;
    }
    m_Voices.emplace(id, std::move(voice));
    // Forget voices that have ended so the table stays small.
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        // The new voice is spared. Dropping an ended one changes no answer, since an unknown id
        // also reads as not playing.
        if (it->first != id && !IsPlaying(it->first)) it = m_Voices.erase(it);
        else ++it;
    }
    return id;
}

void SdlAudioOutput::Stop(int voiceId, float fadeOutSeconds) {
    auto it = m_Voices.find(voiceId);
    if (it == m_Voices.end()) return;
    Voice& v = it->second;
    // Set before the device check because, without a device, this flag is what ends a loop.
    v.stopped = true;
    if (!m_Open || !IsPlaying(voiceId)) return;
    const int ms = ToMs(fadeOutSeconds);
    if (v.music) {
        // A fade runs on in the mixer after this returns, and the voice still counts as playing
        // until it finishes.
        if (ms > 0) Mix_FadeOutMusic(ms);
        else Mix_HaltMusic();
    } else if (ms > 0) {
        Mix_FadeOutChannel(v.channel, ms);
    } else {
        Mix_HaltChannel(v.channel);
    }
}

void SdlAudioOutput::SetVolume(int voiceId, float volume) {
    auto it = m_Voices.find(voiceId);
    // Without the playing check, an ended voice could change the volume of whichever sound took
    // over its channel.
    if (it == m_Voices.end() || !m_Open || !IsPlaying(voiceId)) return;
    if (it->second.music) Mix_VolumeMusic(ToMixVolume(volume));
    else Mix_Volume(it->second.channel, ToMixVolume(volume));
}

void SdlAudioOutput::Pause(int voiceId) {
    auto it = m_Voices.find(voiceId);
    if (it == m_Voices.end() || !m_Open || !IsPlaying(voiceId)) return;
    if (it->second.music) Mix_PauseMusic();
    else Mix_Pause(it->second.channel);
}

void SdlAudioOutput::Resume(int voiceId) {
    auto it = m_Voices.find(voiceId);
    if (it == m_Voices.end() || !m_Open || !IsPlaying(voiceId)) return;
    if (it->second.music) Mix_ResumeMusic();
    else Mix_Resume(it->second.channel);
}

// With a device, a voice plays only if it still owns the music stream or its channel and the mixer
// reports that as active; paused voices count as playing.
bool SdlAudioOutput::IsPlaying(int voiceId) const {
    auto it = m_Voices.find(voiceId);
    if (it == m_Voices.end()) return false;
    const Voice& v = it->second;
    if (!m_Open) return !v.stopped;
    if (v.music) return m_MusicVoice == voiceId && Mix_PlayingMusic() != 0;
    return v.channel >= 0 && m_ChannelOwner[static_cast<std::size_t>(v.channel)] == voiceId && Mix_Playing(v.channel) != 0;
}

} // namespace Tovaro::Backend
