// What the browser tests share: the environment, a new installation with its configuration in
// its own settings folder, tovweb on a free loopback port over it, chromium, and logging on.
import { spawn, execFileSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import { appendFileSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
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

// The engine of the data database: PostgreSQL when the test is the server variant (the
// environment's SORVANI_BROWSER_ENGINE; run.sh has checked that SORVANI_PG_HOST names the test
// server), else SQLite.
export const onServer = process.env.SORVANI_BROWSER_ENGINE === "PostgreSQL";

// A screenshot's file in the screenshot folder: NAME.png, NAME-pg.png on the server.
export const screenshotFile = (name) => join(env("SORVANI_SCREENSHOT_DIR"), `${name}${onServer ? "-pg" : ""}.png`);

// A value of a connection string as the system writes it (quoted where it must be).
const connectionValue = (key, value) =>
  /^$|[;"]|^\s|\s$/.test(value) ? `${key}="${value.replaceAll('"', '""')}"` : `${key}=${value}`;

// The test server's databases made by this process, dropped when it ends.
const serverDatabases = [];
const pg = () => ({ host: env("SORVANI_PG_HOST"), port: process.env.SORVANI_PG_PORT || "5432",
  user: process.env.SORVANI_PG_USER || "postgres", password: process.env.SORVANI_PG_PASSWORD || "" });
process.on("exit", () => {
  for (const name of serverDatabases) {
    const s = pg();
    try {
      execFileSync("dropdb", ["--if-exists", "--force", "-h", s.host, "-p", s.port, "-U", s.user, name],
        { env: { ...process.env, PGPASSWORD: s.password }, stdio: "ignore" });
    } catch {
      // A database left behind goes with the test server's folder.
    }
  }
});

// Lays out the installation under dir with sorvani-createdb install; returns the environment
// that finds its configuration, the installation's folder and its data database's name. On
// SQLite that is Standard. On the server it is a database of its own on the test server (no two
// runs share one), made by sorvani-createdb create, its folder laid out by install (whose file
// is removed, so that nothing reads it), the configuration naming the server, its account and
// the database, and the viewer starting on it.
export function layOut(dir) {
  const prefix = join(dir, "sorvani");
  const settings = join(dir, "settings");
  const folder = join(settings, "system", "Orbenta Solutions");
  mkdirSync(folder, { recursive: true });
  const database = onServer ? `web_${process.pid}_${randomBytes(4).toString("hex")}` : "Standard";
  let server = "";
  if (onServer) {
    const s = pg();
    server = `SQLServer=1\nSQLServerName=${s.host}:${s.port}\nSQLServerUserName=${s.user}\n`;
    if (s.password)
      writeFileSync(join(folder, "Sorvani-passwords.ini"), `[Standard]\nSQLServerUserPassword=${s.password}\n`, { mode: 0o600 });
  }
  writeFileSync(
    join(folder, "Sorvani.ini"),
    `[General]\nCurrentConfig=Standard\n\n[Standard]\nDatabase=${database}\nLanguage=en-us\nUser=Admin\nAltSystemDir=${prefix}\n${server}`,
  );
  const e = { ...process.env, SORVANI_SETTINGS_DIR: settings };
  const createdb = env("SORVANI_CREATEDB");
  execFileSync(createdb, ["install", prefix, "--database", database], { env: e, stdio: "ignore" });
  if (onServer) {
    const s = pg();
    rmSync(join(prefix, "data", database, "database"), { recursive: true, force: true });
    serverDatabases.push(database);
    const connection = ["Provider=PostgreSQL", connectionValue("Host", s.host), `Port=${s.port}`,
      connectionValue("Database", database), connectionValue("User ID", s.user), connectionValue("Password", s.password)];
    execFileSync(createdb, ["create", "data", connection.join(";")], { env: e, stdio: "ignore" });
    execFileSync("sqlite3", [join(prefix, "appl", "tovapplications.db"),
      `UPDATE TOVApplication SET ViewerStartupDatabase = '${database}'`]);
  }
  return { env: e, prefix, database };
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
