// The log-on in a real browser: a new installation, tovweb on a free loopback port, chromium
// opening "/", logging on as the installation's administrator, seeing the welcome heading and
// logging off. Screenshots: <build>/screenshots/web-logon.png and web-start.png.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, env, launchBrowser, layOut, logOn, startTovweb, watchedPage } from "./common.mjs";

const screenshots = env("SORVANI_SCREENSHOT_DIR");

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  server = await startTovweb(layOut(dir).env);
  browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const problems = [];
  const page = await watchedPage(context, problems);

  await page.goto(server.url);
  const form = page.locator('form[name="TOVLogon"]');
  check((await form.count()) === 1, "the log-on form is shown");
  check((await page.locator("h1").first().innerText()) === "Welcome to Sorvani Rarodevidi Edition!", "the log-on heading");
  check((await page.locator('select[name="Database"]').inputValue()) === "Standard", "the database is preselected");
  await page.screenshot({ path: join(screenshots, "web-logon.png"), fullPage: true });

  await logOn(page);
  const welcome = (await page.locator("h1").first().innerText()).trim();
  check(welcome === "Welcome Admin", `the welcome heading (got "${welcome}")`);
  check((await page.locator('a[href*="WP=UDE"]').innerText()) === "Admin", "the link to the user's own details");
  const menu = await page.locator("#tblMenuBar td.simplehorzmenubaritem").allInnerTexts();
  check(JSON.stringify(menu) === JSON.stringify(["Home", "Setup", "Log off", "Help", "About Sorvani"]), `the top menu (${menu})`);
  await page.screenshot({ path: join(screenshots, "web-start.png"), fullPage: true });

  await page.click("text=Log off");
  await page.waitForLoadState("load");
  check((await page.locator("h1", { hasText: "Welcome Admin" }).count()) === 0, "the log-off leaves the Online page");
  const offlineMenu = await page.locator("#tblMenuBar td.simplehorzmenubaritem").allInnerTexts();
  check(offlineMenu.includes("Log on"), `the visitor's menu after log-off (${offlineMenu})`);
  await page.click("text=Log on");
  await page.waitForSelector('form[name="TOVLogon"]');
  // After log-off the old session is gone: the Online address shows the log-on page.
  await page.goto(server.url + "default.asp?WCI=Online&WCE=0&WP=NL");
  check((await page.locator('form[name="TOVLogon"]').count()) === 1, "an Online address after log-off shows the log-on page");
  check(problems.length === 0, `no script or policy errors in the pages (${problems.join("; ")})`);
  console.log("web_browser_logon: passed");
} finally {
  if (browser) await browser.close();
  if (server) server.child.kill("SIGTERM");
  rmSync(dir, { recursive: true, force: true });
}
