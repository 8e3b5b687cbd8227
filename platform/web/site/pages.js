// Little Pie Baker's host pages on the web: the exit dialog, the more-apps page and the share page,
// drawn over the game when the game asks for them. More-apps and share sit behind the parental gate
// (the window's gate, platform/ParentalGate, run by the shell: a product of two numbers from 6 to 9 plus 64 to 99, a
// second wrong answer closes it); the exit dialog does not, so a child can always stop playing.
// A tab cannot close itself: leaving shows a goodbye card, and the game waits at its title until
// someone wants to bake again. While a page shows, the game hears no touches or keys.
'use strict';

class LittlePiePages {
  // `shell` gives the gate (gate.reset/question/typed/type/erase/submit/wrong) and the snapshot
  // (snapshot() -> Uint8Array or null); `onHold(bool)` is told when the game should wait (goodbye).
  constructor(root, shell, onHold) {
    this.root = root;
    this.shell = shell;
    this.onHold = onHold;
    this.page = null;      // 'exit', 'gate', 'moreApps', 'share', 'goodbye'
    this.afterGate = null; // the page the gate leads to
    this.queue = [];
    this.pictureUrl = null;
    this.opener = null;    // what had the focus before a page opened
    root.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  isOpen() {
    return this.page !== null;
  }

  // The page the game asked for, by host method name; queued behind the one that shows.
  open(method) {
    const request = {showExitDialog: 'exit', moreApps: 'moreApps', ShowShareDailog: 'share'}[method];
    if (!request) return;
    if (this.isOpen()) this.queue.push(request);
    else this.show(request);
  }

  show(request) {
    if (!this.isOpen()) this.opener = document.activeElement;
    if (request === 'exit' || request === 'goodbye') {
      this.render(request);
      return;
    }
    this.afterGate = request;
    this.shell.gate.reset();
    this.render('gate');
  }

  close() {
    const wasGoodbye = this.page === 'goodbye';
    this.page = null;
    this.root.hidden = true;
    this.root.textContent = '';
    this.dropPicture();
    if (wasGoodbye) this.onHold(false);
    if (this.queue.length) {
      this.show(this.queue.shift());
      return;
    }
    if (this.opener && this.opener.focus) this.opener.focus();
  }

  // The device back key (Escape, the browser's back): the page that shows closes.
  back() {
    if (this.isOpen()) this.close();
  }

  key(event) {
    if (!this.isOpen()) return false;
    const key = event.key;
    if (key === 'Escape' || key === 'GoBack' || key === 'BrowserBack') {
      if (!event.repeat) this.close();
      return true;
    }
    if (this.page !== 'gate') return false; // Tab, Enter and Space work the buttons as usual
    if (key === 'Tab') {
      this.tabbed = true;
      return false;
    }
    if (/^[0-9]$/.test(key)) {
      this.shell.gate.type(Number(key));
      this.refreshGate();
      return true;
    }
    if (key === 'Backspace' || key === 'Delete') {
      this.shell.gate.erase();
      this.refreshGate();
      return true;
    }
    // Enter gives the typed answer, unless Tab moved the focus to a key of the pad.
    if (key === 'Enter' && !this.tabbed) {
      if (!event.repeat) this.submitGate();
      return true;
    }
    return false;
  }

  // --- drawing -----------------------------------------------------------------------------------

  element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  button(label, colour, action, extra) {
    const b = this.element('button', 'pad-button ' + (colour || '') + ' ' + (extra || ''), label);
    b.type = 'button';
    b.addEventListener('click', (e) => {
      e.preventDefault();
      action();
    });
    return b;
  }

  render(page) {
    this.page = page;
    this.tabbed = false;
    this.root.textContent = '';
    this.root.hidden = false;
    const builders = {
      exit: () => this.exitCard(),
      gate: () => this.gateCard(),
      moreApps: () => this.moreAppsCard(),
      share: () => this.shareCard(),
      goodbye: () => this.goodbyeCard(),
    };
    const card = builders[page]();
    card.setAttribute('role', 'dialog');
    card.setAttribute('aria-modal', 'true');
    this.root.appendChild(card);
    const focus = card.dataset.focus ? card : card.querySelector('[data-focus]') || card.querySelector('button, a');
    if (focus) focus.focus({preventScroll: true});
  }

  exitCard() {
    const card = this.element('div', 'card');
    card.appendChild(this.element('h1', '', 'Stop playing?'));
    card.appendChild(this.element('p', '', 'Do you want to leave the game?'));
    const row = this.element('div', 'button-row');
    row.appendChild(this.button('Yes', 'red big', () => this.leave()));
    // No is where the focus starts: a child's Enter stays in the game.
    const no = this.button('No', 'green big', () => this.close());
    no.dataset.focus = '1';
    row.appendChild(no);
    card.appendChild(row);
    return card;
  }

  leave() {
    this.queue = [];
    this.render('goodbye');
    this.onHold(true);
  }

  goodbyeCard() {
    const card = this.element('div', 'card goodbye');
    const pie = this.element('img');
    pie.src = 'icon.svg';
    pie.alt = '';
    card.appendChild(pie);
    card.appendChild(this.element('h1', '', 'Bye-bye, little baker!'));
    card.appendChild(this.element('p', '', 'Thank you for baking with us. You can close this tab now.'));
    const row = this.element('div', 'button-row');
    const again = this.button('Bake again', 'green', () => this.close());
    again.dataset.focus = '1';
    row.appendChild(again);
    card.appendChild(row);
    return card;
  }

  gateCard() {
    const card = this.element('div', 'card gate');
    // The card takes the focus, not a key of the pad: digits and Enter are typed on the keyboard.
    card.tabIndex = -1;
    card.dataset.focus = '1';
    const left = this.element('div', 'gate-left');
    left.appendChild(this.element('h1', '', 'Ask a grown-up'));
    left.appendChild(this.element('p', '', 'This part is for grown-ups.'));
    this.questionLine = this.element('div', 'gate-question');
    left.appendChild(this.questionLine);
    this.answerBox = this.element('div', 'gate-answer');
    this.answerBox.setAttribute('aria-live', 'polite');
    left.appendChild(this.answerBox);
    this.wrongLine = this.element('div', 'gate-wrong');
    this.wrongLine.setAttribute('role', 'alert');
    left.appendChild(this.wrongLine);
    card.appendChild(left);

    // A telephone pad: 1 2 3 / 4 5 6 / 7 8 9 / erase 0 OK.
    const pad = this.element('div', 'gate-pad');
    const digit = (d) => this.button(String(d), '', () => {
      this.shell.gate.type(d);
      this.refreshGate();
    });
    for (let d = 1; d <= 9; ++d) pad.appendChild(digit(d));
    const erase = this.button('\u232b', 'brown', () => {
      this.shell.gate.erase();
      this.refreshGate();
    });
    erase.setAttribute('aria-label', 'Erase');
    pad.appendChild(erase);
    pad.appendChild(digit(0));
    pad.appendChild(this.button('OK', 'green', () => this.submitGate()));
    card.appendChild(pad);

    const close = this.button('\u00d7', 'red', () => this.close(), 'close-button');
    close.setAttribute('aria-label', 'Close');
    card.appendChild(close);
    this.refreshGate();
    return card;
  }

  refreshGate() {
    if (this.page !== 'gate') return;
    const gate = this.shell.gate;
    this.questionLine.textContent = gate.question() + ' = ?';
    this.answerBox.textContent = gate.typed();
    this.wrongLine.textContent = gate.wrong() ? 'Not quite. Here is a new one.' : '';
  }

  submitGate() {
    // 0 passed, 1 wrong (a new question), 2 the second wrong answer, 3 nothing typed.
    const result = this.shell.gate.submit();
    if (result === 2) {
      // Back to the game, so tapping around cannot get through.
      this.close();
      return;
    }
    if (result !== 0) {
      this.refreshGate();
      return;
    }
    this.render(this.afterGate);
  }

  moreAppsCard() {
    const card = this.element('div', 'card more');
    card.appendChild(this.element('h1', '', 'More games from our kitchen'));
    const games = [
      ['Cookie Castle', 'Stack, ice and sprinkle cookies into a tower as tall as the clouds.', 'var(--pink)'],
      ['Bubble Bath Farm', 'Wash the muddy piglets, the lambs and one very surprised duck.', 'var(--blue)'],
      ['Garden Soup', 'Pick carrots and peas in the garden, then stir a big pot of soup.', 'var(--green)'],
    ];
    for (const [name, line, colour] of games) {
      const row = this.element('div', 'game-row');
      const badge = this.element('div', 'game-badge', name[0]);
      badge.style.setProperty('--badge', colour);
      row.appendChild(badge);
      const words = this.element('div');
      words.appendChild(this.element('div', 'game-name', name));
      words.appendChild(this.element('div', 'game-line', line));
      row.appendChild(words);
      card.appendChild(row);
    }
    card.appendChild(this.element('p', 'small', 'Ask a grown-up to look for them where you found this game.'));
    const row = this.element('div', 'button-row');
    row.appendChild(this.button('Close', 'green', () => this.close()));
    card.appendChild(row);
    return card;
  }

  dropPicture() {
    if (this.pictureUrl) URL.revokeObjectURL(this.pictureUrl);
    this.pictureUrl = null;
  }

  // "Little Pie Baker 2024-05-01 16-30-00.png", as the desktop names its copy.
  static pictureName(now) {
    const two = (n) => String(n).padStart(2, '0');
    return 'Little Pie Baker ' + now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate()) + ' ' +
           two(now.getHours()) + '-' + two(now.getMinutes()) + '-' + two(now.getSeconds()) + '.png';
  }

  shareCard() {
    const card = this.element('div', 'card share');
    card.appendChild(this.element('h1', '', 'Your kitchen picture'));
    const bytes = this.shell.snapshot();
    const row = this.element('div', 'button-row');
    if (!bytes) {
      card.appendChild(this.element('p', '', 'There is no picture to share yet.'));
    } else {
      this.dropPicture();
      const name = LittlePiePages.pictureName(new Date());
      const blob = new Blob([bytes], {type: 'image/png'});
      this.pictureUrl = URL.createObjectURL(blob);
      const picture = this.element('img', 'share-picture');
      picture.src = this.pictureUrl;
      picture.alt = 'The picture of your kitchen';
      card.appendChild(picture);
      card.appendChild(this.element('p', '', 'Keep it on this device, or send it to someone.'));
      const save = this.element('a', 'pad-button blue', 'Download');
      save.href = this.pictureUrl;
      save.download = name;
      save.dataset.focus = '1';
      row.appendChild(save);
      const file = typeof File === 'function' ? new File([blob], name, {type: 'image/png'}) : null;
      if (file && navigator.canShare && navigator.canShare({files: [file]})) {
        row.appendChild(this.button('Share', 'orange', () => {
          navigator.share({files: [file], title: 'Little Pie Baker'}).catch(() => {});
        }));
      }
    }
    row.appendChild(this.button('OK', 'green', () => this.close()));
    card.appendChild(row);
    return card;
  }
}

window.LittlePiePages = LittlePiePages;
