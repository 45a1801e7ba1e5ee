// The pages fit their window from 390 to 1920 px: the log-on page, Admin's start page, a folder's documents, a
// document's details and comments, the favourites, his own card, a registration list and a
// registration form, each at 390, 1280 and 1920 px wide. The page never scrolls sideways, no panel
// covers the workspace, a list wider than the workspace scrolls inside its own box, and from
// 1280 px on the comments and the favourites fit whole.
// Screenshots: <build>/screenshots/web-layout-<page>-<width>.png.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { check, env, launchBrowser, layOut, loggedOnPage, registrationFixture, startTovweb, stopTovweb, watchedPage } from "./common.mjs";

const screenshots = env("SORVANI_SCREENSHOT_DIR");
const here = dirname(fileURLToPath(import.meta.url));
const follow = (page, locator) => Promise.all([page.waitForLoadState("load"), locator.click()]);

// What does not fit: a page wider than the window, a panel over the workspace, a table cut off
// at the workspace's edge. A list may scroll inside its own box, unless it must fit.
async function misfits(page, mustFit) {
  return page.evaluate((mustFit) => {
    const out = [];
    const root = document.documentElement;
    if (root.scrollWidth > root.clientWidth + 1) out.push(`the page is ${root.scrollWidth} px wide`);
    const box = (e) => e.getBoundingClientRect();
    const work = document.querySelector("main.workspace");
    const w = box(work);
    for (const panel of document.querySelectorAll("aside.leftpanel, aside.rightpanel")) {
      const a = box(panel);
      if (a.width > 0 && a.left < w.right - 1 && a.right > w.left + 1 && a.top < w.bottom - 1 && a.bottom > w.top + 1)
        out.push(`${panel.className} covers the workspace`);
    }
    const inside = w.right - parseFloat(getComputedStyle(work).paddingRight) - 1;
    for (const table of work.querySelectorAll("table")) {
      if (table.parentElement.closest("table")) continue;
      const what = `a table (${table.innerText.replace(/\s+/g, " ").trim().slice(0, 40)})`;
      if (box(table).right > inside + 1) out.push(`${what} is cut at ${Math.round(inside)} px`);
      else if (mustFit && table.scrollWidth > table.clientWidth + 1) out.push(`${what} does not fit`);
    }
    return out;
  }, mustFit);
}

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const installation = layOut(dir);
  const n = registrationFixture(installation);
  const doc = execFileSync(env("WEB_DETAILS_FIXTURE"), [installation.prefix, join(here, "portrait.png")],
    { env: installation.env }).toString().trim();
  server = await startTovweb(installation.env);
  browser = await launchBrowser();
  const problems = [];
  const page = await loggedOnPage(browser, server, problems);
  // The document in the favourites, from its folder's list.
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Procedures" }));
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Purchasing" }));
  const folderList = page.url();
  await Promise.all([page.waitForNavigation(), page.click(`main.workspace form[action*="WCE=${doc}&WP=ATF"] input[type=image]`)]);

  // Carol, who reports incidents, for the registration pages.
  const carol = await loggedOnPage(browser, server, problems, "carol", "carol-pw");

  const online = (query) => `${server.url}default.asp?WCI=Online&${query}`;
  const visitor = await watchedPage(await browser.newContext(), problems);
  const pages = [
    ["logon", visitor, server.url],
    ["home", page, online("WCE=0&WP=NL")],
    ["documents", page, folderList],
    ["document", page, online(`WCE=${doc}&WP=DD`)],
    ["comments", page, online(`WCE=${doc}&WP=DC`)],
    ["favourites", page, online("WCE=0&WP=MF")],
    ["card", page, online("WCE=1&WP=UDE")],
    ["registrations", carol, online(`WCE=${n.folder}&WP=REGL&REGVW=2&REGFOLDER=${n.folder}`)],
    ["form", carol, online(`WCE=${n.form}&WP=DA&REGATT=True&REGVW=1&REGFOLDER=${n.folder}&REGDATASTR=${n.structure}`)],
  ];
  const failed = [];
  for (const width of [390, 1280, 1920]) {
    for (const [name, shown, url] of pages) {
      await shown.setViewportSize({ width, height: 900 });
      await shown.goto(url);
      check((await shown.locator("main.workspace").count()) === 1, `${name} has its workspace`);
      check((await shown.locator("main.workspace p.error").count()) === 0, `${name} is shown`);
      const mustFit = width >= 1280 && ["comments", "favourites"].includes(name);
      for (const m of await misfits(shown, mustFit)) failed.push(`${name} at ${width} px: ${m}`);
      await shown.screenshot({ path: join(screenshots, `web-layout-${name}-${width}.png`), fullPage: true });
    }
  }
  check(failed.length === 0, `every page fits:\n  ${failed.join("\n  ")}`);
  check(problems.length === 0, `no script errors or failed loads (${problems})`);
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  rmSync(dir, { recursive: true, force: true });
}
