// The log-on in a real browser: a new installation, tovweb on a free loopback port, chromium
// opening "/", logging on as the installation's administrator, seeing the welcome heading and
// logging off. Screenshots: <build>/screenshots/web-logon.png and web-start.png.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set`);
  return v;
};
const tovweb = env("TOVWEB");
const createdb = env("SORVANI_CREATEDB");
const screenshots = env("SORVANI_SCREENSHOT_DIR");

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
}

// A new installation with its configuration in its own settings folder.
function layOut(dir) {
  const prefix = join(dir, "sorvani");
  const settings = join(dir, "settings");
  mkdirSync(join(settings, "system", "Orbenta Solutions"), { recursive: true });
  writeFileSync(
    join(settings, "system", "Orbenta Solutions", "Sorvani.ini"),
    `[General]\nCurrentConfig=Standard\n\n[Standard]\nDatabase=Standard\nLanguage=en-us\nUser=Admin\nAltSystemDir=${prefix}\n`,
  );
  const e = { ...process.env, SORVANI_SETTINGS_DIR: settings };
  execFileSync(createdb, ["install", prefix], { env: e, stdio: "ignore" });
  return e;
}

function startTovweb(e) {
  return new Promise((resolve, reject) => {
    const child = spawn(tovweb, ["--port", "0"], { env: e, stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    const timer = setTimeout(() => reject(new Error(`tovweb did not start: ${out}`)), 30000);
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/listening on (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) {
        clearTimeout(timer);
        resolve({ child, url: m[1] });
      }
    });
    child.on("exit", (code) => reject(new Error(`tovweb ended with ${code}: ${out}`)));
  });
}

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const e = layOut(dir);
  server = await startTovweb(e);
  browser = await chromium.launch({
    executablePath: process.env.SORVANI_CHROMIUM || "/usr/bin/chromium",
    args: process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => m.type() === "error" && problems.push(m.text()));
  page.on("pageerror", (err) => problems.push(String(err)));

  await page.goto(server.url);
  const form = page.locator('form[name="TOVLogon"]');
  check((await form.count()) === 1, "the log-on form is shown");
  check((await page.locator("h1").innerText()) === "Welcome to Sorvani Rarodevidi Edition!", "the log-on heading");
  await page.fill('input[name="Username"]', "Admin");
  await page.fill('input[name="PassWord"]', "Admin");
  check((await page.locator('select[name="Database"]').inputValue()) === "Standard", "the database is preselected");
  await page.screenshot({ path: join(screenshots, "web-logon.png"), fullPage: true });

  await Promise.all([page.waitForLoadState("load"), page.click('input[name="WebButton"]')]);
  await page.waitForSelector("h1");
  const welcome = (await page.locator("h1").innerText()).trim();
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
