// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's first paint: the site served from loopback, opened RUNS times in headless
// Chromium on a phone's screen with a fresh profile (a first visit: nothing cached), each timed
// from the navigation's start to the window on screen (Qt's canvas there and two frames painted
// after it). Prints the times and the files fetched before it, one a line:
//   node web_firstpaint.mjs SITE [RUNS]
//   paint MS
//   file PATH
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
// Beside it where bench/web.sh runs it, in the build's tests/web.
import { serveSite } from "./site_server.mjs";

const [site, runs = "5"] = process.argv.slice(2);
const { server, origin } = await serveSite(site);

const files = new Set();
for (let run = 0; run < Number(runs); run++) {
  const profile = mkdtempSync(join(process.env.TMPDIR ?? tmpdir(), "tessane-bench-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.TESSANE_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
      ...(process.getuid() === 0 ? ["--no-sandbox"] : []),
    ],
    env: { ...process.env, HOME: profile },
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  let painted = false;
  page.on("response", (response) => {
    if (!painted && response.url().startsWith(origin))
      files.add(new URL(response.url()).pathname.replace(/\/$/, "/index.html"));
  });
  await page.goto(`${origin}/`, { waitUntil: "domcontentloaded" });
  const ms = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const look = () => {
          if (document.querySelector("#qt-shadow-container")?.shadowRoot?.querySelector("canvas"))
            requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
          else requestAnimationFrame(look);
        };
        look();
      }),
  );
  painted = true;
  console.log(`paint ${ms.toFixed(0)}`);
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
server.close();
for (const file of files) console.log(`file ${file}`);
