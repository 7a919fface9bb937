// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tessane in the browser as people use it: the site served from loopback, opened in Debian's
// Chromium (headless, driven through the DevTools protocol) on a phone's screen, 390 x 844 CSS
// pixels at a device pixel ratio of 3. A reading typed before any click; the calculation by a
// click, a key and a tap; a refusal opened and closed by a tap, a click and keys; the About box
// by its key and the window's menu (a held touch, a right click), closed by a key, a tap and a
// click; the About box's sentence on the keys as a page has it; a page whose browser language is
// Japanese, its refusal, its window's menu, the text box's menu in Qt's words and its About box;
// pages at the sizes of phones and tablets; then, once the service worker has the site, a reload
// with the network off and the server gone, and a calculation there. The results, boxes and
// menus are read from Qt's accessibility elements in the page.
//   node e2e.mjs SITE WORKED_RESULTS
// TESSANE_FACTS names the facts tool, which gives the program's own sentences and menu entries,
// and Qt's, in the browser's language (English, and Japanese). Writes only into TMPDIR.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serveSite } from "./site_server.mjs";

const [site, workedResultsFile] = process.argv.slice(2);
const failures = [];
const fail = (what) => {
  failures.push(what);
  console.log(`FAIL: ${what}`);
};
const check = (ok, what) => (ok ? console.log(`ok: ${what}`) : fail(what));

// The worked results, by the row's name.
const worked = new Map(
  readFileSync(workedResultsFile, "utf8")
    .split("\n")
    .filter((line) => line && !line.startsWith("#"))
    .map((line) => line.split("\t"))
    .map(([name, text, radius, , whole, minutes, seconds]) => [
      name,
      { name, text, radius, whole, minutes, seconds },
    ]),
);
const row = (name) => worked.get(name) ?? (fail(`no row "${name}" in the worked results`), {});

// The facts tool's Qt keeps its runtime folder in the test's own folder, not in TMPDIR.
const factsEnv = () => ({ ...process.env, XDG_RUNTIME_DIR: profile });
// In English, or in the language given as LANGUAGE gives it.
const sentenceIn = (language, key, ...what) => {
  const run = spawnSync(process.env.TESSANE_FACTS, ["sentence", key, ...what], {
    encoding: "utf8",
    env: { ...factsEnv(), LC_ALL: "", LANGUAGE: language, LANG: "C.UTF-8" },
  });
  if (run.status !== 0) throw new Error(`facts sentence ${key}: ${run.stderr}`);
  return run.stdout;
};
const sentence = (key, ...what) => sentenceIn("", key, ...what);
// The window's menu entries and those of the text box's menu (Qt's own) in that language, by
// the program's catalogue and Qt's, as the facts tool gives them: [name, text] with the text as
// a menu's accessible name has it, its access key's & and its keys left out.
const entriesIn = (language) => {
  const run = spawnSync(process.env.TESSANE_FACTS, ["entries"], {
    encoding: "utf8",
    env: {
      ...factsEnv(),
      LC_ALL: "",
      LANGUAGE: language,
      LANG: "C.UTF-8",
      QT_QPA_PLATFORM: "offscreen",
    },
  });
  if (run.status !== 0) throw new Error(`facts entries: ${run.stderr}`);
  return run.stdout
    .split("\n")
    .filter(Boolean)
    .map((line) => line.split("\t"))
    .map(([name, text]) => [name, text.replace(/&(.)/g, "$1")]);
};
const entryIn = (language, name) => entriesIn(language).find(([n]) => n === name)?.[1];
// The About box's text is its paragraphs, a blank line between them.
const paragraphs = (element) => element?.text?.split("\n\n") ?? [];

const { server, origin } = await serveSite(site);

const profile = mkdtempSync(join(process.env.TMPDIR ?? tmpdir(), "tessane-chromium-"));
const browser = await puppeteer.launch({
  executablePath: process.env.TESSANE_CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--lang=en-US",
    `--user-data-dir=${profile}`,
    // Chromium's sandbox refuses to start as root.
    ...(process.getuid() === 0 ? ["--no-sandbox"] : []),
  ],
  // Its home in the profile's folder as well: Chromium keeps its certificate store there.
  env: { ...process.env, LANGUAGE: "en_US", HOME: profile },
});

const step = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
try {
  const page = await browser.newPage();
  const elsewhere = [];
  page.on("request", (request) => {
    if (!request.url().startsWith(origin) && !request.url().startsWith("data:"))
      elsewhere.push(request.url());
  });
  page.on("pageerror", (error) => fail(`the page threw: ${error.message}`));
  await page.setViewport({
    width: 390,
    height: 844,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });

  // Qt's accessibility elements: the window's, in its shadow root.
  const elements = (view = page) =>
    view.evaluate(() => {
      const root = document.querySelector("#qt-shadow-container")?.shadowRoot;
      if (!root) return [];
      return [...root.querySelectorAll("button, input, textarea, dialog, div[role], div")]
        .filter((e) => e.closest(".qt-window") && !e.closest(".title-bar"))
        .map((e) => {
          const r = e.getBoundingClientRect();
          return {
            tag: e.tagName,
            text: e.tagName === "TEXTAREA" || e.tagName === "INPUT" ? e.value : e.textContent,
            x: r.x + r.width / 2,
            y: r.y + r.height / 2,
            width: r.width,
            height: r.height,
          };
        });
    });
  const until = async (what, test, ms = 10000, view = page) => {
    const end = Date.now() + ms;
    for (;;) {
      const found = test(await elements(view));
      if (found) return found;
      if (Date.now() > end) {
        fail(`${what}: not within ${ms / 1000} s`);
        return null;
      }
      await step(100);
    }
  };
  // The window is on screen once Qt has drawn it and painted a frame more.
  const shows = async () => {
    await page.waitForFunction(
      () => document.querySelector("#qt-shadow-container")?.shadowRoot?.querySelector("canvas"),
      { timeout: 30000 },
    );
    await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
    );
  };
  const enableAccessibility = () =>
    page.evaluate(() =>
      document
        .querySelector("#qt-shadow-container")
        .shadowRoot.querySelector(".hidden-visually-read-by-screen-reader")
        ?.click(),
    );
  // The value each result label names, "<what it is>: <value>".
  const results = async () =>
    (await elements())
      .filter((e) => e.tag === "TEXTAREA" && /: -?[0-9.]+$/.test(e.text))
      .map((e) => e.text.slice(e.text.lastIndexOf(": ") + 2));
  const expectResults = async (how, r) => {
    const wanted = [r.radius, r.whole, r.minutes, r.seconds];
    const end = Date.now() + 5000;
    let got = [];
    while (Date.now() < end) {
      got = await results();
      if (wanted.every((v) => got.includes(v)) && got.length === 4) break;
      await step(100);
    }
    check(
      wanted.every((v) => got.includes(v)) && got.length === 4,
      `${how}: reading ${r.text} shows ${wanted.join(" ")} (shown: ${got.join(" ")})`,
    );
  };
  // The box's OK: Qt 6.8 places a box's accessibility elements away from the box, though at
  // their size; the button is in the box's bottom right corner, inside the frame and margin.
  const okButton = async (view = page, title = "Tessane") => {
    const ok = (await elements(view)).filter((e) => e.tag === "BUTTON").pop();
    const frame = await view.evaluate((title) => {
      const windows = [
        ...document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll(".qt-window"),
      ].filter((w) => w.querySelector(":scope > .title-bar .window-name")?.textContent === title);
      const r = windows[windows.length - 1].getBoundingClientRect();
      return { right: r.right, bottom: r.bottom };
    }, title);
    const inset = 15;
    return { x: frame.right - inset - ok.width / 2, y: frame.bottom - inset - ok.height / 2 };
  };
  const button = async () => (await elements()).find((e) => e.tag === "BUTTON");
  const box = async () => (await elements()).find((e) => e.tag === "INPUT");
  const clearAndType = async (text) => {
    const b = await box();
    await page.touchscreen.tap(b.x, b.y);
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    await page.keyboard.press("Backspace");
    if (text) await page.keyboard.type(text);
  };

  await page.goto(`${origin}/`, { waitUntil: "load" });
  await shows();
  // Typed before any click or touch, as soon as the window shows.
  const fifteen = row("fifteen");
  await page.keyboard.type(fifteen.text);
  await enableAccessibility();
  const calc = await until("the button", (all) => all.find((e) => e.tag === "BUTTON"));
  await page.mouse.click(calc.x, calc.y);
  await expectResults("typed before any click, then a click on the button", fifteen);

  // By a key: Tab from the box to the button, then Space.
  const six = row("six");
  await clearAndType(six.text);
  await page.keyboard.press("Tab");
  await page.keyboard.press("Space");
  await expectResults("Tab and Space", six);

  // By a tap.
  const hundred = row("hundred");
  await clearAndType(hundred.text);
  const b = await button();
  await page.touchscreen.tap(b.x, b.y);
  await expectResults("a tap on the button", hundred);

  // A refusal, closed by each way; the results stay as they were.
  const refusal = sentence("empty");
  for (const [how, close] of [
    ["a tap on OK", async (ok) => page.touchscreen.tap(ok.x, ok.y)],
    ["a click on OK", async (ok) => page.mouse.click(ok.x, ok.y)],
    ["Enter", async () => page.keyboard.press("Enter")],
    ["Escape", async () => page.keyboard.press("Escape")],
  ]) {
    await clearAndType("");
    const c = await button();
    await page.touchscreen.tap(c.x, c.y);
    const shown = await until(`the refusal for an empty box (to close by ${how})`, (all) =>
      all.find((e) => e.text === refusal),
    );
    if (!shown) continue;
    await close(await okButton());
    const gone = await until(`the refusal closed by ${how}`, (all) =>
      all.every((e) => e.text !== refusal) ? true : null,
    );
    check(gone, `the refusal opens from a tap and closes by ${how}`);
  }
  await expectResults("after the refusals", hundred);

  // The About box: by its key; and by the window's menu, from a touch held on the window and
  // from a right click (its first entry, chosen by Down and Enter), one after the other in the
  // page, each after a box has closed; closed by Escape, a tap and a click on its OK.
  const whatItDoes = sentence("what_it_does");
  const aboutTitle = sentence("about_title");
  const aboutShown = (all) => all.find((e) => e.text?.includes(whatItDoes));
  const keysInPage = sentence("keys_in_page");
  await page.keyboard.press("F1");
  const about = await until("the About box by F1", aboutShown);
  check(about, "the About box opens by F1");
  check(
    paragraphs(about).includes(keysInPage),
    `the About box's sentence on the keys is a page's, without quitting: ${keysInPage}`,
  );
  await page.keyboard.press("Escape");
  check(
    await until("the About box closed by Escape", (all) => (aboutShown(all) ? null : true)),
    "the About box closes by Escape",
  );
  // Below the results, where no control is: the window itself.
  const empty = { x: 195, y: 700 };
  for (const [how, openMenu, closeHow, close] of [
    [
      "a touch held on the window",
      async (view) => {
        await view.touchscreen.touchStart(empty.x, empty.y);
        await step(1500);
        await view.touchscreen.touchEnd();
      },
      "a tap on OK",
      async (view, ok) => view.touchscreen.tap(ok.x, ok.y),
    ],
    [
      "a right click on the window",
      async (view) => view.mouse.click(empty.x, empty.y, { button: "right" }),
      "a click on OK",
      async (view, ok) => view.mouse.click(ok.x, ok.y),
    ],
  ]) {
    const view = page;
    const windows = () =>
      view.evaluate(
        () => document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll(
          ".qt-window").length,
      );
    const before = await windows();
    await openMenu(view);
    const end = Date.now() + 5000;
    while ((await windows()) <= before && Date.now() < end) await step(100);
    check((await windows()) > before, `${how} opens the window's menu`);
    await view.keyboard.press("ArrowDown");
    await view.keyboard.press("Enter");
    check(
      await until(`the About box from the menu of ${how}`, aboutShown, 5000, view),
      `the About box opens from the menu of ${how}`,
    );
    // Laid out and placed before its OK is looked for.
    await step(500);
    await close(view, await okButton(view, aboutTitle));
    check(
      await until(
        `the About box closed by ${closeHow}`,
        (all) => (aboutShown(all) ? null : true),
        5000,
        view,
      ),
      `the About box closes by ${closeHow}`,
    );
  }

  // Japanese from the browser's language: a refusal in the program's words, the window's menu
  // in them and the text box's in Qt's, and the About box.
  {
    const view = await browser.newPage();
    view.on("pageerror", (error) => fail(`the page threw in Japanese: ${error.message}`));
    await view.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, "language", { get: () => "ja-JP" });
      Object.defineProperty(navigator, "languages", { get: () => ["ja-JP", "ja"] });
    });
    await view.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await view.goto(`${origin}/`, { waitUntil: "load" });
    await view.waitForFunction(
      () => document.querySelector("#qt-shadow-container")?.shadowRoot?.querySelector("canvas"),
      { timeout: 30000 },
    );
    await view.evaluate(() =>
      document.querySelector("#qt-shadow-container").shadowRoot
        .querySelector(".hidden-visually-read-by-screen-reader")?.click());
    await step(500);
    const calc = (await elements(view)).find((e) => e.tag === "BUTTON");
    await view.touchscreen.tap(calc.x, calc.y);
    const refusal = sentenceIn("ja", "empty");
    let all = [];
    for (const end = Date.now() + 10000; Date.now() < end; await step(100)) {
      all = await elements(view);
      if (all.some((e) => e.text === refusal)) break;
    }
    check(all.some((e) => e.text === refusal), `the refusal in Japanese: ${refusal}`);
    await view.keyboard.press("Enter");
    await until(
      "the refusal in Japanese closed",
      (all) => (all.every((e) => e.text !== refusal) ? true : null),
      10000,
      view,
    );

    // The window's menu in the program's Japanese, and from it the About box, whose sentence on
    // the keys is a page's.
    const about = entryIn("ja", "aboutTessane");
    check(
      about && about !== entryIn("", "aboutTessane"),
      `the facts tool's About entry is Japanese: ${about}`,
    );
    await view.mouse.click(empty.x, empty.y, { button: "right" });
    check(
      await until(
        "the window's menu in Japanese",
        (all) => all.find((e) => e.tag === "BUTTON" && e.text === about),
        5000,
        view,
      ),
      `the window's menu in Japanese has ${about}`,
    );
    // A page is closed by the browser: the menu has no Quit.
    const quit = entryIn("ja", "quit");
    check(
      quit && !(await elements(view)).some((e) => e.tag === "BUTTON" && e.text === quit),
      `the window's menu in a page has no ${quit}`,
    );
    await view.keyboard.press("ArrowDown");
    await view.keyboard.press("Enter");
    const keysInPage = sentenceIn("ja", "keys_in_page");
    const whatItDoes = sentenceIn("ja", "what_it_does");
    const box = await until(
      "the About box in Japanese",
      (all) => all.find((e) => e.text?.includes(whatItDoes)),
      5000,
      view,
    );
    check(
      paragraphs(box).includes(keysInPage),
      `the About box's sentence on the keys is a page's in Japanese: ${keysInPage}`,
    );
    await view.keyboard.press("Escape");
    await until(
      "the About box in Japanese closed",
      (all) => (all.some((e) => e.text?.includes(whatItDoes)) ? null : true),
      5000,
      view,
    );

    // The text box's menu in Qt's Japanese: its first entry, Undo.
    const undo = entryIn("ja", "box");
    check(undo && undo !== entryIn("", "box"), `Qt's Undo from the facts tool is Japanese: ${undo}`);
    const input = (await elements(view)).find((e) => e.tag === "INPUT");
    await view.mouse.click(input.x, input.y, { button: "right" });
    check(
      await until(
        "the text box's menu in Japanese",
        // Its keys after a tab, as Qt writes them into an edit entry's text.
        (all) => all.find((e) => e.tag === "BUTTON" && e.text.split("\t")[0] === undo),
        5000,
        view,
      ),
      `the text box's menu in Japanese has Qt's ${undo}`,
    );
    await view.keyboard.press("Escape");
    await view.close();
  }

  // Phones and tablets, portrait and landscape, and a phone with its on-screen keyboard up
  // (the page shrinks to what is left, as its viewport asks), each in pages of their own opened
  // at that size: the page does not zoom or scroll sideways, every result is whole on the
  // screen, a tap just outside the button but within its touch target calculates, a tap below
  // the box within its target gives it the keyboard, and a touch held on a result opens its
  // menu. The taps are made before Qt's accessibility elements are in the page, which lie over
  // the controls and take taps of their own; where the controls are is read from a page that
  // has them.
  const target = 44; // CSS pixels, the least side of a touch target
  // A point outside the control's box but inside its target, some pixels in from the target's
  // edge (Qt's accessibility boxes lie a few pixels off the controls); the centre where the box
  // is about as high as a target already.
  const nearEdge = (c) => {
    const off = c.height / 2 >= target / 2 - 6 ? 0 : target / 2 - 6;
    return { above: { x: c.x, y: c.y - off }, below: { x: c.x, y: c.y + off } };
  };
  const valuesOf = (all) =>
    all
      .filter((e) => e.tag === "TEXTAREA" && /: -?[0-9.]+$/.test(e.text))
      .map((e) => ({ ...e, value: e.text.slice(e.text.lastIndexOf(": ") + 2) }));
  const showsAll = (r, values) =>
    [r.radius, r.whole, r.minutes, r.seconds].every((v) => values.some((e) => e.value === v));
  for (const [name, width, height] of [
    ["phone, portrait", 390, 844],
    ["phone, landscape", 844, 390],
    ["tablet, portrait", 768, 1024],
    ["tablet, landscape", 1024, 768],
    ["phone, on-screen keyboard up", 390, 450],
  ]) {
    const open = async () => {
      const view = await browser.newPage();
      await view.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await view.goto(`${origin}/`, { waitUntil: "load" });
      await view.waitForFunction(
        () => document.querySelector("#qt-shadow-container")?.shadowRoot?.querySelector("canvas"),
        { timeout: 30000 },
      );
      await view.evaluate(
        () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
      );
      return view;
    };
    const accessible = (view) =>
      view.evaluate(() =>
        document
          .querySelector("#qt-shadow-container")
          .shadowRoot.querySelector(".hidden-visually-read-by-screen-reader")
          ?.click(),
      );
    const read = (view) =>
      view.evaluate(() =>
        [...document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll(
          "button, input, textarea")]
          .filter((e) => e.closest(".qt-window") && !e.closest(".title-bar"))
          .map((e) => {
            const r = e.getBoundingClientRect();
            return {
              tag: e.tagName,
              text: e.value ?? e.textContent,
              x: r.x + r.width / 2,
              y: r.y + r.height / 2,
              width: r.width,
              height: r.height,
              left: r.left,
              right: r.right,
              top: r.top,
              bottom: r.bottom,
            };
          }),
      );
    const windows = (view) =>
      view.evaluate(
        () => document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll(
          ".qt-window").length,
      );

    // Where the controls are, and the results of a reading, in a page with the elements.
    const fifteen = row("fifteen");
    const map = await open();
    const scroll = await map.evaluate(() => ({
      wide: document.documentElement.scrollWidth - innerWidth,
      tall: document.documentElement.scrollHeight - innerHeight,
      scale: visualViewport.scale,
    }));
    check(
      scroll.wide <= 0 && scroll.tall <= 0 && scroll.scale === 1,
      `${name}: no sideways scroll, no zoom (${JSON.stringify(scroll)})`,
    );
    await map.keyboard.type(fifteen.text);
    await accessible(map);
    let all = await read(map);
    const calcButton = all.find((e) => e.tag === "BUTTON");
    const textBox = all.find((e) => e.tag === "INPUT");
    await map.touchscreen.tap(calcButton.x, calcButton.y);
    await step(300);
    const results = valuesOf(await read(map));
    check(
      results.length === 4 &&
        results.every(
          (e) => e.left >= 0 && e.top >= 0 && e.right <= width && e.bottom <= height && e.width > 0,
        ),
      `${name}: every result whole on the screen`,
    );
    const whole = results.find((e) => e.value === fifteen.whole);
    await map.close();

    // A tap above 計算, within its target.
    const button = await open();
    await button.keyboard.type(fifteen.text);
    await button.touchscreen.tap(nearEdge(calcButton).above.x, nearEdge(calcButton).above.y);
    await step(300);
    await accessible(button);
    all = await read(button);
    check(
      showsAll(fifteen, valuesOf(all)),
      `${name}: a tap above 計算, within its touch target, calculates`,
    );
    await button.close();

    // A tap below the box, within its target, once the keyboard has moved to the button.
    const six = row("six");
    const box = await open();
    await box.keyboard.type(fifteen.text);
    await box.keyboard.press("Tab");
    await box.touchscreen.tap(nearEdge(textBox).below.x, nearEdge(textBox).below.y);
    await step(300);
    await box.keyboard.press("End");
    for (const _ of fifteen.text) await box.keyboard.press("Backspace");
    await box.keyboard.type(six.text);
    await box.touchscreen.tap(calcButton.x, calcButton.y);
    await step(300);
    await accessible(box);
    const sixShown = valuesOf(await read(box));
    check(
      showsAll(six, sixShown),
      `${name}: a tap below the box, within its touch target, gives it the keyboard (${sixShown
        .map((e) => e.value)
        .join(" ")})`,
    );
    await box.close();

    // A touch held on the whole part opens the result's menu, a window of its own.
    const hold = await open();
    await hold.keyboard.type(fifteen.text);
    await hold.touchscreen.tap(calcButton.x, calcButton.y);
    await step(300);
    const before = await windows(hold);
    if (whole) {
      await hold.touchscreen.touchStart(whole.x, whole.y);
      await step(1500);
      await hold.touchscreen.touchEnd();
      await step(300);
    }
    const after = await windows(hold);
    check(after > before, `${name}: a touch held on a result opens its menu`);
    await hold.close();
  }

  // A page squeezed to a few pixels: the window scales down with it, its font no smaller than
  // one pixel, which Qt's font engines are made for; otherwise Qt fails to make one and says so
  // at each key.
  {
    const view = await browser.newPage();
    const said = [];
    view.on("console", (message) => said.push(message.text()));
    await view.setViewport({ width: 8, height: 8, deviceScaleFactor: 1 });
    await view.goto(`${origin}/`, { waitUntil: "load" });
    await view.waitForFunction(
      () => document.querySelector("#qt-shadow-container")?.shadowRoot?.querySelector("canvas"),
      { timeout: 30000 },
    );
    await view.keyboard.type(row("fifteen").text);
    await step(500);
    const engines = said.filter((text) => text.includes("QFontEngine"));
    check(
      engines.length === 0,
      `a page of 8 x 8 pixels: a font engine for every text (${engines[0] ?? "none missing"})`,
    );
    await view.close();
  }

  // Offline: the service worker has the site; with the network off and the server gone, the
  // page opens and calculates again.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {
    timeout: 10000,
  });
  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections?.();
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await shows();
  const minusFifteen = row("minus_fifteen");
  await page.keyboard.type(minusFifteen.text);
  await enableAccessibility();
  const again = await until("the button offline", (all) => all.find((e) => e.tag === "BUTTON"));
  if (again) await page.touchscreen.tap(again.x, again.y);
  await expectResults("offline, after a reload", minusFifteen);

  // Nothing kept but the service worker's cache, nothing asked of any other address.
  const stored = await page.evaluate(async () => ({
    cookies: document.cookie,
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
    caches: (await caches.keys()).length,
  }));
  check(
    stored.cookies === "" && stored.local === 0 && stored.session === 0 && stored.databases === 0,
    `nothing stored but the site's cache (${JSON.stringify(stored)})`,
  );
  check(stored.caches === 1, `one cache, the site's (${stored.caches})`);
  check(elsewhere.length === 0, `no request to another address (${elsewhere.join(" ")})`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

console.log(`${failures.length === 0 ? "passed" : "FAILED"}: ${failures.length} failures`);
process.exit(failures.length === 0 ? 0 : 1);
