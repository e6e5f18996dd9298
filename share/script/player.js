// The default player of an exported Pelorama tour. It reads the variables the export
// writes into the page (slides, ctrMax, Description, slideSizeX, slideSizeY and, when
// present, slideTexts, tourName, tourDescription and slideExtras) and plays the tour as
// the editor does: on each slide the note, then the balloon, each for 800 ms plus 50 ms
// per character of its text, then the cursor glides to its place on the next slide,
// 2 pixels along the longer axis every 10 ms. A slide that would show nothing that way
// stays 800 ms. A slide with a fixed time lasts that long instead, its show cut short if
// need be. A slide with a waiting link then holds until one is clicked. Paused, a slide
// shows what its show ends on: note, balloon and the cursor at the end of its glide.
// Plain script, no library, no network: it works from a file:// folder.
(function () {
  "use strict";

  var BASE_MS = 800;
  var PER_CHARACTER_MS = 50;
  var GLIDE_STEP_MS = 10;
  var GLIDE_STEP_PX = 2;
  var DEFAULT_TITLE = "Visite guid\u00e9e";
  var HINT_MS = 5000;
  var HINT_TEXT = "Cliquez pour continuer";
  // The export writes no other address; a page edited by hand gets no more either.
  var SAFE_ADDRESS = /^(https?:\/\/|mailto:)/i;

  // One line of the slides script: key, background stem, cursor (the single field 0, or
  // key, x0, y0, x1, y1), then note and balloon as shown flag, text length, x, y.
  function parseSlide(line, index) {
    var f = String(line).split(",");
    var slide = { key: f[0], background: f[1], cursor: null, note: null, balloon: null };
    var at = 3;
    if (f[2] !== "0") {
      slide.cursor = { key: f[2], x0: +f[3], y0: +f[4], x1: +f[5], y1: +f[6] };
      at = 7;
    }
    var texts = (typeof slideTexts !== "undefined" && slideTexts[index]) || ["", ""];
    function annotation(from, suffix, text) {
      if (f[from] !== "1") return null;
      return {
        src: slide.key + suffix,
        length: +f[from + 1] || 0, x: +f[from + 2], y: +f[from + 3],
        text: typeof text === "string" ? text : ""
      };
    }
    slide.note = annotation(at, "_n.png", texts[0]);
    slide.balloon = annotation(at + 4, "_b.png", texts[1]);
    readExtras(slide, index);
    return slide;
  }

  function isNumber(value) {
    return typeof value === "number" && isFinite(value);
  }

  // A link of the texts block's slideExtras, or null when it is not one.
  function parseLink(l) {
    if (!l || !(l.area instanceof Array) || l.area.length !== 4 || !l.area.every(isNumber)) {
      return null;
    }
    var link = { x: l.area[0], y: l.area[1], width: l.area[2], height: l.area[3],
      wait: l.wait === 1, name: typeof l.name === "string" ? l.name : "" };
    if (l.to === "web") {
      if (typeof l.url !== "string" || !SAFE_ADDRESS.test(l.url)) return null;
      link.url = l.url;
    } else if (l.to === "slide" && Number.isInteger(l.slide)) {
      link.slide = l.slide;
    }
    return link;
  }

  // The fixed time, the click and the links of slide `index`; a template without the
  // texts block has none of them.
  function readExtras(slide, index) {
    var all = typeof slideExtras !== "undefined" && slideExtras instanceof Array
      ? slideExtras : [];
    var e = all[index] || {};
    slide.time = isNumber(e.time) && e.time > 0 ? e.time : null;
    slide.click = e.click instanceof Array && e.click.length === 2 && e.click.every(isNumber)
      ? { x: e.click[0], y: e.click[1] } : null;
    slide.links = (e.links instanceof Array ? e.links : []).map(parseLink).filter(Boolean);
    slide.waits = slide.links.some(function (link) { return link.wait; });
  }

  var tour = [];
  var count = typeof ctrMax === "number" ? ctrMax + 1 : 0;
  for (var i = 0; i < count; i++) {
    if (typeof slides[i] === "string") tour.push(parseSlide(slides[i], i));
  }
  var width = +slideSizeX || 640;
  var height = +slideSizeY || 480;
  // The texts block carries the name and the description in full Unicode; the slides
  // script's Description loses what its code page lacks.
  var title = typeof tourName === "string" ? tourName : "";
  var about = typeof tourDescription === "string" ? tourDescription
    : typeof Description === "string" ? Description : "";

  function byId(id) { return document.getElementById(id); }
  var heading = byId("title");
  var stage = byId("stage");
  var slideBox = byId("slide");
  var background = byId("background");
  var cursor = byId("cursor");
  var note = byId("note");
  var balloon = byId("balloon");
  var counter = byId("counter");
  var playButton = byId("play");
  var spoken = byId("spoken");
  var controls = byId("controls");
  var description = byId("description");

  var reducedMotion = window.matchMedia
    ? window.matchMedia("(prefers-reduced-motion: reduce)")
    : { matches: false };

  var current = 0;
  var playing = false;
  // Each start of a slide's show gets a new number; a show whose number is no longer
  // current has been stopped and does nothing more.
  var run = 0;
  var timer = null;
  // The end of a slide with a fixed time, which runs beside its show.
  var deadline = null;
  // The show starts by itself unless the visitor has already taken the controls.
  var autoplay = true;

  function place(element, x, y) {
    element.style.left = x + "px";
    element.style.top = y + "px";
  }

  function say(text) {
    if (text) spoken.textContent = text;
  }

  function stop() {
    run += 1;
    if (timer !== null) clearTimeout(timer);
    if (deadline !== null) clearTimeout(deadline);
    timer = deadline = null;
    ring.hidden = true;
    hint.textContent = "";
    hint.classList.remove("shown");
  }

  function wait(ms, myRun) {
    return new Promise(function (resolve, reject) {
      timer = setTimeout(function () {
        timer = null;
        if (myRun === run) resolve(); else reject(new Error("stopped"));
      }, ms);
    });
  }

  function prepare(image, annotation) {
    image.hidden = true;
    if (!annotation) {
      image.removeAttribute("src");
      image.alt = "";
      return;
    }
    image.src = annotation.src;
    image.alt = annotation.text;
    place(image, annotation.x, annotation.y);
  }

  // The slide as its show begins: background, links, and the cursor where it starts.
  function show(index) {
    stop();
    current = Math.max(0, Math.min(tour.length - 1, index));
    var slide = tour[current];
    background.src = slide.background + "_bk.png";
    slideBox.setAttribute("aria-label", "Vue " + (current + 1) + " sur " + tour.length);
    prepare(note, slide.note);
    prepare(balloon, slide.balloon);
    if (slide.cursor) {
      cursor.src = slide.cursor.key + "_c.gif";
      place(cursor, slide.cursor.x0, slide.cursor.y0);
      cursor.hidden = false;
    } else {
      cursor.hidden = true;
      cursor.removeAttribute("src");
    }
    placeLinks(slide);
    counter.textContent = (current + 1) + " / " + tour.length;
    byId("first").disabled = byId("previous").disabled = current === 0;
    byId("next").disabled = byId("last").disabled = current === tour.length - 1;
    // A button just disabled under the keyboard's focus would leave it nowhere, or take
    // it back when enabled again and answer the next Space itself.
    if (document.activeElement && document.activeElement.disabled) {
      slideBox.focus({ preventScroll: true });
    }
    // The next background is fetched while this slide plays.
    if (current + 1 < tour.length) new Image().src = tour[current + 1].background + "_bk.png";
  }

  // The slide as its show leaves it, everything at once: what a paused tour shows.
  function showEnd() {
    showLastFrame();
    var slide = tour[current];
    say([slide.note, slide.balloon].filter(Boolean).map(function (a) { return a.text; })
      .filter(Boolean).join("\n"));
  }

  function showLastFrame() {
    var slide = tour[current];
    note.hidden = !slide.note;
    balloon.hidden = !slide.balloon;
    if (slide.cursor) place(cursor, slide.cursor.x1, slide.cursor.y1);
  }

  // The slide's links: invisible areas over the slide, each reachable with Tab.
  function placeLinks(slide) {
    var hadFocus = slideBox.contains(document.activeElement) &&
      document.activeElement !== slideBox;
    Array.prototype.slice.call(slideBox.querySelectorAll(".slide-link"))
      .forEach(function (e) { slideBox.removeChild(e); });
    slide.links.forEach(function (link) { slideBox.appendChild(linkElement(link)); });
    // Focus stays on the slide, so that Tab goes on from the new slide's links.
    if (hadFocus) slideBox.focus({ preventScroll: true });
  }

  function linkElement(link) {
    var e;
    if (link.url) {
      e = document.createElement("a");
      e.href = link.url;
      e.target = "_blank";
      e.rel = "noopener";
    } else {
      e = document.createElement("button");
      e.type = "button";
    }
    e.className = "slide-link";
    e.setAttribute("aria-label", link.name);
    e.title = link.name;
    place(e, link.x, link.y);
    e.style.width = link.width + "px";
    e.style.height = link.height + "px";
    e.addEventListener("click", function () {
      autoplay = false;
      follow(link);
    });
    return e;
  }

  // A web link opens beside the tour, which goes on only when the slide waited for it.
  function follow(link) {
    var to;
    if (link.url) {
      if (!link.wait) return;
      to = current + 1;
    } else {
      to = typeof link.slide === "number" ? link.slide : current + 1;
    }
    if (to >= 0 && to < tour.length) {
      go(to);
    } else if (playing) {
      setPlaying(false);  // the next slide of the last one: the show's end
    }
  }

  // A slide that waits for a click holds on its last frame; a hint comes if none comes.
  function holdForClick() {
    stop();
    showLastFrame();
    wait(HINT_MS, run).then(function () {
      hint.textContent = HINT_TEXT;
      hint.classList.add("shown");
    }, function () { /* stopped */ });
  }

  function finish(slide) {
    if (slide.waits) {
      holdForClick();
    } else if (current + 1 < tour.length) {
      show(current + 1);
      playSlide();
    } else {
      setPlaying(false);
    }
  }

  // A short ring where the slide's click was made, once the cursor has come to it.
  var RING_MS = 450;
  var ring = document.createElement("div");
  ring.id = "click-ring";
  ring.hidden = true;
  ring.setAttribute("aria-hidden", "true");
  slideBox.appendChild(ring);

  // Says, discreetly and once, that the slide waits for a click on one of its links.
  var hint = document.createElement("p");
  hint.id = "hint";
  hint.setAttribute("aria-live", "polite");
  stage.appendChild(hint);
  // Focus goes back to the slide when the link that had it goes with its slide.
  slideBox.tabIndex = -1;

  function showClick(click, myRun) {
    if (!click || reducedMotion.matches) return Promise.resolve();
    ring.style.left = click.x + "px";
    ring.style.top = click.y + "px";
    ring.hidden = false;
    ring.classList.remove("ringing");
    void ring.offsetWidth;  // restarts the animation
    ring.classList.add("ringing");
    return wait(RING_MS, myRun).then(function () { ring.hidden = true; },
      function (e) { ring.hidden = true; throw e; });
  }

  function displayTime(annotation) {
    return BASE_MS + PER_CHARACTER_MS * annotation.length;
  }

  function showFor(image, annotation, myRun) {
    image.hidden = false;
    say(annotation.text);
    return wait(displayTime(annotation), myRun).then(function () {
      image.hidden = true;
    });
  }

  function glideSteps(c) {
    if (reducedMotion.matches) return 0;
    var dx = Math.abs(c.x1 - c.x0);
    var dy = Math.abs(c.y1 - c.y0);
    return Math.floor((dy < dx ? dx : dy) / GLIDE_STEP_PX);
  }

  // The cursor image moves from (x0, y0) to (x1, y1); its steps follow the clock, so
  // that a slow timer does not slow the glide down.
  function glide(c, myRun) {
    var steps = glideSteps(c);
    if (steps === 0) {
      place(cursor, c.x1, c.y1);
      return Promise.resolve();
    }
    var dx = c.x1 - c.x0;
    var dy = c.y1 - c.y0;
    var start = performance.now();
    function step() {
      var done = Math.min(steps, Math.floor((performance.now() - start) / GLIDE_STEP_MS));
      place(cursor, Math.floor(c.x0 + done * dx / steps), Math.floor(c.y0 + done * dy / steps));
      if (done >= steps) {
        place(cursor, c.x1, c.y1);
        return Promise.resolve();
      }
      return wait(GLIDE_STEP_MS, myRun).then(step);
    }
    return step();
  }

  function playSlide() {
    var myRun = run;
    var slide = tour[current];
    if (slide.time) {
      deadline = setTimeout(function () {
        deadline = null;
        if (myRun === run) finish(slide);
      }, slide.time);
    }
    var chain = showClick(slide.click, myRun);
    if (slide.note) chain = chain.then(function () { return showFor(note, slide.note, myRun); });
    if (slide.balloon) {
      chain = chain.then(function () { return showFor(balloon, slide.balloon, myRun); });
    }
    if (slide.cursor) chain = chain.then(function () { return glide(slide.cursor, myRun); });
    // Without a text or a move the slide would flash by unseen.
    if (!slide.time && !slide.note && !slide.balloon &&
        !(slide.cursor && glideSteps(slide.cursor) > 0)) {
      chain = chain.then(function () { return wait(BASE_MS, myRun); });
    }
    chain.then(function () {
      // A fixed time ends the slide by itself, however soon its show is over.
      if (myRun === run && !slide.time) finish(slide);
    }, function () { /* stopped */ });
  }

  function setPlaying(on) {
    playing = on;
    playButton.innerHTML = on ? "&#x275A;&#x275A;" : "&#x25B6;";
    playButton.setAttribute("aria-label", on ? "Pause" : "Lecture");
    if (!on) {
      stop();
      showEnd();
    }
  }

  function togglePlay() {
    if (playing) {
      setPlaying(false);
      return;
    }
    // The current slide plays again from its beginning.
    setPlaying(true);
    show(current);
    playSlide();
  }

  function go(index) {
    show(index);
    if (playing) playSlide(); else showEnd();
  }

  // Full size, scaled down only when the window is smaller than the slide.
  function layOut() {
    var room = document.documentElement.clientWidth - 16;
    var roomHigh = window.innerHeight - heading.offsetHeight - controls.offsetHeight -
      description.offsetHeight - 48;
    var scale = Math.min(1, room / width, roomHigh / height);
    if (!(scale > 0.05)) scale = 0.05;
    slideBox.style.width = width + "px";
    slideBox.style.height = height + "px";
    slideBox.style.transform = scale < 1 ? "scale(" + scale + ")" : "none";
    stage.style.width = Math.floor(width * scale) + "px";
    stage.style.height = Math.floor(height * scale) + "px";
  }

  function onKey(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    var onButton = event.target && event.target.tagName === "BUTTON";
    switch (event.key) {
      case " ":
      case "Spacebar":
        if (onButton) return;  // the button itself answers
        togglePlay();
        break;
      case "ArrowLeft":
        go(current - 1);
        break;
      case "ArrowRight":
        go(current + 1);
        break;
      case "Home":
        go(0);
        break;
      case "End":
        go(tour.length - 1);
        break;
      case "Escape":
        if (playing) setPlaying(false);
        break;
      default:
        return;
    }
    autoplay = false;
    event.preventDefault();
  }

  document.title = title || DEFAULT_TITLE;
  heading.textContent = title || DEFAULT_TITLE;
  description.textContent = about;
  description.hidden = about === "";

  if (tour.length === 0) {
    stage.hidden = true;
    controls.hidden = true;
    byId("empty").hidden = false;
    return;
  }

  function onClick(id, action) {
    byId(id).addEventListener("click", function () {
      autoplay = false;
      action();
    });
  }
  onClick("first", function () { go(0); });
  onClick("previous", function () { go(current - 1); });
  onClick("next", function () { go(current + 1); });
  onClick("last", function () { go(tour.length - 1); });
  onClick("play", togglePlay);
  document.addEventListener("keydown", onKey);
  window.addEventListener("resize", layOut);

  layOut();
  show(0);
  // The show starts once the first images are there.
  window.addEventListener("load", function () {
    if (!autoplay) return;
    setPlaying(true);
    playSlide();
  });
})();
