// What the browser tests share: the environment, a new installation with its configuration in
// its own settings folder, tovweb on a free loopback port over it, chromium, and logging on.
import { spawn, execFileSync } from "node:child_process";
import { appendFileSync, mkdirSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";
import { chromium } from "playwright-core";

export const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set`);
  return v;
};

export function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
}

// Lays out the installation under dir; returns the environment that finds its configuration
// and the installation's folder.
export function layOut(dir) {
  const prefix = join(dir, "sorvani");
  const settings = join(dir, "settings");
  mkdirSync(join(settings, "system", "Orbenta Solutions"), { recursive: true });
  writeFileSync(
    join(settings, "system", "Orbenta Solutions", "Sorvani.ini"),
    `[General]\nCurrentConfig=Standard\n\n[Standard]\nDatabase=Standard\nLanguage=en-us\nUser=Admin\nAltSystemDir=${prefix}\n`,
  );
  const e = { ...process.env, SORVANI_SETTINGS_DIR: settings };
  execFileSync(env("SORVANI_CREATEDB"), ["install", prefix], { env: e, stdio: "ignore" });
  return { env: e, prefix };
}

// Adds the registration folders of web_registration_fixture (or of the fixture program the
// variable names; args after the prefix); returns the record numbers it prints, by name.
export function registrationFixture(installation, args = [], program = "WEB_REGISTRATION_FIXTURE") {
  const out = execFileSync(env(program), [installation.prefix, ...args], { env: installation.env });
  return Object.fromEntries(out.toString().trim().split(" ").map((pair) => pair.split("=")));
}

// Appends lines to the configuration of the installation laid out by layOut.
export function configure(installation, lines) {
  appendFileSync(join(installation.env.SORVANI_SETTINGS_DIR, "system", "Orbenta Solutions", "Sorvani.ini"), lines);
}

export function startTovweb(e) {
  return new Promise((resolve, reject) => {
    const child = spawn(env("TOVWEB"), ["--port", "0"], { env: e, stdio: ["ignore", "pipe", "inherit"] });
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

// Ends tovweb and waits until it is gone.
export function stopTovweb(server) {
  return new Promise((resolve) => {
    server.child.removeAllListeners("exit");
    server.child.on("exit", () => resolve());
    server.child.kill("SIGTERM");
  });
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.SORVANI_CHROMIUM || "/usr/bin/chromium",
    args: process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
}

// A page whose script errors and failed loads are collected in `problems`.
export async function watchedPage(context, problems) {
  const page = await context.newPage();
  page.on("console", (m) => m.type() === "error" && problems.push(m.text()));
  page.on("pageerror", (err) => problems.push(String(err)));
  return page;
}

// Fills the log-on form that the page shows and sends it.
export async function logOn(page, user = "Admin", password = "Admin") {
  await page.fill('input[name="Username"]', user);
  await page.fill('input[name="PassWord"]', password);
  await Promise.all([page.waitForLoadState("load"), page.click('input[name="WebButton"]')]);
  await page.waitForSelector("h1");
}

// A browser context of its own at 1280 x 900, logged on through the form; its script errors
// and failed loads go to `problems`.
export async function loggedOnPage(browser, server, problems, user = "Admin", password = "Admin") {
  const page = await watchedPage(await browser.newContext({ viewport: { width: 1280, height: 900 } }), problems);
  await page.goto(server.url);
  await logOn(page, user, password);
  return page;
}

// A loopback port that nothing listens on now.
export const freePort = () => new Promise((resolve) => {
  const s = createServer();
  s.listen(0, "127.0.0.1", () => {
    const { port } = s.address();
    s.close(() => resolve(port));
  });
});

// Debian's aiosmtpd, printing every mail it receives.
export async function startSmtp(port) {
  const child = spawn("/usr/bin/python3", ["-m", "aiosmtpd", "-n", "-l", `127.0.0.1:${port}`],
    { stdio: ["ignore", "pipe", "inherit"] });
  const mails = { text: "" };
  child.stdout.on("data", (d) => { mails.text += d; });
  for (let i = 0; i < 50; i++) {
    const up = await new Promise((resolve) => {
      const probe = createServer();
      probe.once("error", () => resolve(true));
      probe.listen(port, "127.0.0.1", () => probe.close(() => resolve(false)));
    });
    if (up) return { child, mails };
    await new Promise((r) => setTimeout(r, 100));
  }
  child.kill();
  throw new Error("aiosmtpd did not start");
}
