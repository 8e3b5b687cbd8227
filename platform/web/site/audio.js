// Little Pie Baker's sound on the page: the Web Audio half of the shell's sound player (WebAudio.cpp).
// The game hands over each sound file's bytes once; they are decoded here and kept by name. Effects
// are numbered by the game; music is one track. Pausing keeps each sound's place, so resuming goes on
// where it stopped. Browsers start sound only after a touch or a key: until then the context waits
// (music and loops start with it), and one-off effects are left out rather than all heard at once.
'use strict';

class LittlePieAudio {
  constructor() {
    const Context = window.AudioContext || window.webkitAudioContext;
    this.context = null;
    try {
      if (Context) this.context = new Context({latencyHint: 'interactive'});
    } catch (e) {
      console.warn('littlepie: no Web Audio (' + e + '); the game runs silent');
    }
    this.buffers = new Map(); // name -> AudioBuffer, or null when it could not be decoded
    this.decoding = new Set();
    this.effects = new Map(); // id -> sound
    this.music = null;
    this.unlocked = false;
    this.away = false;
    if (this.context) {
      this.effectsGain = this.context.createGain();
      this.effectsGain.connect(this.context.destination);
      this.musicGain = this.context.createGain();
      this.musicGain.connect(this.context.destination);
    }
  }

  // A touch or a key: the browser lets sound start now.
  unlock() {
    this.unlocked = true;
    if (this.context && !this.away && this.context.state !== 'running' && this.context.state !== 'closed')
      this.context.resume().catch(() => {});
  }

  // The page was hidden (true) or shown again.
  setAway(away) {
    this.away = away;
    if (!this.context || this.context.state === 'closed') return;
    if (away) this.context.suspend().catch(() => {});
    else if (this.unlocked) this.context.resume().catch(() => {});
  }

  load(name, bytes) {
    if (!this.context || this.buffers.has(name) || this.decoding.has(name)) return;
    this.decoding.add(name);
    let settled = false;
    const done = (buffer) => {
      if (settled) return;
      settled = true;
      this.decoding.delete(name);
      this.buffers.set(name, buffer);
      if (!buffer) console.warn('littlepie: cannot decode the sound ' + name);
      this.decoded(name);
    };
    // Callbacks for older browsers; the promise (where there is one) is only kept from complaining.
    try {
      const promise = this.context.decodeAudioData(bytes.buffer, (buffer) => done(buffer), () => done(null));
      if (promise && promise.catch) promise.catch(() => done(null));
    } catch (e) {
      done(null);
    }
  }

  // Sounds that waited for this file start now, unless they were paused or stopped meanwhile.
  decoded(name) {
    const buffer = this.buffers.get(name);
    for (const [id, sound] of this.effects) {
      if (sound.name !== name || sound.source) continue;
      if (!buffer) this.effects.delete(id);
      else if (!sound.paused) this.start(sound, this.effectsGain);
    }
    const music = this.music;
    if (music && music.name === name && !music.source) {
      if (!buffer) this.music = null;
      else if (!music.paused) this.start(music, this.musicGain);
    }
  }

  // Seconds into the sound where it plays now.
  position(sound) {
    const buffer = this.buffers.get(sound.name);
    if (!sound.source || !buffer) return sound.offset;
    let at = sound.offset + (this.context.currentTime - sound.startedAt);
    if (sound.loop && buffer.duration > 0) at %= buffer.duration;
    return at;
  }

  start(sound, output) {
    const buffer = this.buffers.get(sound.name);
    if (!buffer) return;
    if (!sound.loop && sound.offset >= buffer.duration) {
      this.finished(sound);
      return;
    }
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.loop = sound.loop;
    source.connect(output);
    source.onended = () => {
      if (sound.source !== source) return;
      sound.source = null;
      this.finished(sound);
    };
    sound.source = source;
    sound.startedAt = this.context.currentTime;
    source.start(0, sound.offset);
  }

  // Silences the sound and forgets its player (its place is kept by the caller if it wants it).
  halt(sound) {
    const source = sound.source;
    if (!source) return;
    sound.source = null;
    source.onended = null;
    try {
      source.stop();
    } catch (e) {
      // It had ended already.
    }
    source.disconnect();
  }

  finished(sound) {
    if (sound === this.music) this.music = null;
    else if (this.effects.get(sound.id) === sound) this.effects.delete(sound.id);
  }

  pause(sound) {
    if (sound.paused) return;
    sound.offset = this.position(sound);
    this.halt(sound);
    sound.paused = true;
  }

  resume(sound, output) {
    if (!sound.paused) return;
    sound.paused = false;
    this.start(sound, output);
  }

  playEffect(id, name, loop) {
    if (!this.context) return;
    // Before the first touch a one-off effect would only be heard on that touch, with all the
    // others: it is left out.
    if (!loop && !this.unlocked) return;
    const sound = {id, name, loop, offset: 0, startedAt: 0, source: null, paused: false};
    this.effects.set(id, sound);
    if (this.buffers.has(name)) this.decoded(name);
  }

  stopEffect(id) {
    const sound = this.effects.get(id);
    if (!sound) return;
    this.halt(sound);
    this.effects.delete(id);
  }

  stopAllEffects() {
    for (const sound of this.effects.values()) this.halt(sound);
    this.effects.clear();
  }

  pauseAllEffects() {
    for (const sound of this.effects.values()) this.pause(sound);
  }

  resumeAllEffects() {
    for (const sound of [...this.effects.values()]) this.resume(sound, this.effectsGain);
  }

  setEffectsVolume(volume) {
    if (this.context) this.effectsGain.gain.value = volume;
  }

  playMusic(name, loop) {
    if (!this.context) return;
    this.stopMusic();
    this.music = {id: 0, name, loop, offset: 0, startedAt: 0, source: null, paused: false};
    if (this.buffers.has(name)) this.decoded(name);
  }

  stopMusic() {
    if (!this.music) return;
    this.halt(this.music);
    this.music = null;
  }

  pauseMusic() {
    if (this.music) this.pause(this.music);
  }

  resumeMusic() {
    if (this.music) this.resume(this.music, this.musicGain);
  }

  setMusicVolume(volume) {
    if (this.context) this.musicGain.gain.value = volume;
  }

  // For the page's own checks: what is sounding or waiting.
  describe() {
    const sound = (s) => ({name: s.name, loop: s.loop, paused: s.paused, playing: !!s.source});
    return {
      state: this.context ? this.context.state : 'none',
      effects: [...this.effects.entries()].map(([id, s]) => Object.assign({id}, sound(s))),
      music: this.music ? sound(this.music) : null,
    };
  }
}

window.LittlePieAudio = LittlePieAudio;
