// Moving through the viewer in a real browser: log on, the flat left panel, a folder's page,
// the print version of a page, then the tree style (the site setting, tovweb started again)
// with a node opened and closed. Screenshots: <build>/screenshots/web-menu-flat.png,
// web-print.png and web-menu-tree.png.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, env, launchBrowser, layOut, logOn, startTovweb, stopTovweb, watchedPage } from "./common.mjs";

const screenshots = env("SORVANI_SCREENSHOT_DIR");

// The site's own settings are changed in its applications database, as the setup page would.
function setSiteValue(prefix, column, value) {
  execFileSync("sqlite3", [join(prefix, "appl", "tovapplications.db"),
    `UPDATE TOVApplication SET ${column} = ${Number(value)} WHERE Name = 'Sorvani'`]);
}

try {
  execFileSync("sqlite3", ["-version"], { stdio: "ignore" });
} catch {
  console.error("browser test: sqlite3 is missing");
  process.exit(process.env.CI === "true" ? 1 : 77);
}

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const installation = layOut(dir);
  server = await startTovweb(installation.env);
  browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const problems = [];
  const page = await watchedPage(context, problems);

  await page.goto(server.url);
  await logOn(page);
  // The flat panel: each module with its folders.
  const flat = page.locator("aside.leftpanel table.flatmenu");
  check((await flat.count()) === 1, "the flat left panel is shown");
  const entries = await flat.locator("a.simplemenulink").allInnerTexts();
  for (const name of ["News", "Handbooks", "Users", "Employees"])
    check(entries.some((t) => t.trim() === name), `the flat panel lists ${name} (${entries})`);
  await page.screenshot({ path: join(screenshots, "web-menu-flat.png"), fullPage: true });

  // A folder opens its page in the workspace, with the print bar above it.
  await Promise.all([page.waitForLoadState("load"), flat.locator("a.simplemenulink", { hasText: "Employees" }).click()]);
  check(/WP=UL/.test(page.url()), `the folder's link opens its list (${page.url()})`);
  check((await page.locator("main.workspace p").first().innerText()).length > 0, "the folder's page says what it shows");
  check((await page.locator('main.workspace a[target="_blank"][href*="WCI=PrinterFriendly"]').count()) === 2,
    "the print bar links to the print version");
  check((await page.locator("aside.rightpanel").innerText()).includes("Global links"), "the right panel's links");

  // The print version of the help page: the workspace alone.
  await Promise.all([page.waitForLoadState("load"), page.click("#tblMenuBar >> text=Help")]);
  const [print] = await Promise.all([context.waitForEvent("page"), page.click('a[target="_blank"] >> text=Print')]);
  await print.waitForLoadState("load");
  check(/WCI=PrinterFriendly/.test(print.url()), `the print page is the PrinterFriendly item (${print.url()})`);
  check((await print.locator("h1").innerText()).trim() === "Sorvani Help", "the print page shows the help");
  check((await print.locator("#tblMenuBar, aside.leftpanel, aside.rightpanel").count()) === 0,
    "the print page has no menus or panels");
  check((await print.locator('a[href*="WCI=PrinterFriendly"]').count()) === 0, "the print page has no print bar");
  await print.screenshot({ path: join(screenshots, "web-print.png"), fullPage: true });
  await print.close();

  // The tree style, as the site's setting; the site's values are read when tovweb starts.
  await stopTovweb(server);
  server = undefined;
  setSiteValue(installation.prefix, "ViewerVerticalMenuStyle", 1);
  server = await startTovweb(installation.env);
  const treeContext = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const treePage = await watchedPage(treeContext, problems);
  await treePage.goto(server.url);
  await logOn(treePage);
  const tree = treePage.locator("aside.leftpanel ul#treemenu.treeview");
  check((await tree.count()) === 1, "the tree left panel is shown");
  const users = tree.locator("li.submenu", { has: treePage.locator(":scope > b > a", { hasText: "Users" }) });
  check((await users.count()) === 1, "the users module is a node of the tree");
  const employees = users.locator("a.simplemenulink", { hasText: "Employees" });
  check(!(await employees.isVisible()), "a node starts closed");
  await users.click({ position: { x: 4, y: 8 } });
  check(await employees.isVisible(), "a click beside the module opens its node");
  await treePage.screenshot({ path: join(screenshots, "web-menu-tree.png"), fullPage: true });
  await users.click({ position: { x: 4, y: 8 } });
  check(!(await employees.isVisible()), "a second click closes it");

  check(problems.length === 0, `no script or policy errors in the pages (${problems.join("; ")})`);
  console.log("web_browser_navigation: passed");
} finally {
  if (browser) await browser.close();
  if (server) server.child.kill("SIGTERM");
  rmSync(dir, { recursive: true, force: true });
}
