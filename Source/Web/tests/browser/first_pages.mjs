// Every page code as the first page of a new session: carol opens it through the single sign-on
// of a trusted proxy (X-Remote-User), each time from a freshly started tovweb, and after a form
// log-on in a browser of her own. No page fails ("could not be built" or a part that could not be
// shown), whatever page comes first. Bad requests (a page code that does not exist, a
// registration link with a record of another folder, a session whose database is gone) get the
// viewer's page, never 500.
import { mkdtempSync, renameSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, configure, launchBrowser, layOut, loggedOnPage, registrationFixture, startTovweb, stopTovweb } from "./common.mjs";

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;

// Loads the page and returns what failed on it ("" when nothing did).
async function failure(page, url) {
  const r = await page.goto(url);
  const body = await page.locator("body").innerText();
  if (r.status() >= 500) return `${r.status()} ${body.slice(0, 120)}`;
  if (body.includes("could not be built")) return "could not be built";
  if (body.includes("This part of the page could not be shown")) return "a part could not be shown";
  if ((await page.locator("main.workspace").count()) === 0) return `no workspace (${body.slice(0, 120)})`;
  return "";
}

try {
  const installation = layOut(dir);
  const n = registrationFixture(installation);
  // The proxy on loopback vouches for carol's network account.
  configure(installation, "WebTrustedProxies=127.0.0.1\n");

  const online = (query) => `default.asp?WCI=Online&${query}`;
  const registration = `WCE=${n.form}&WP=DA&REGATT=True&REGFOLDER=${n.folder}&REGDATASTR=${n.structure}`;
  const registrationPages = [
    online(`${registration}&REGVW=1`),
    online(`${registration}&REGVW=2&REGSEQ=${n.awaiting}`),
    online(`${registration}&REGVW=7&REGSEQ=${n.awaiting}`),
  ];
  const targets = [
    ...["NL", "NS", "Help", "AboutJX", "MP", "SA", "SDR", "MF", "MMRD", "MAC", "DL", "DS", "HL", "HS", "UL", "US",
      "RL", "RS", "QL", "QS", "WL", "WS", "RQL", "RQS"].map((code) => online(`WCE=0&WP=${code}`)),
    ...["DD", "UD", "UDE", "WD", "RD", "QD", "RQD", "CC", "MAD", "ND", "NDC", "DR", "DC", "DAP", "QR", "QU", "RQ", "RU"]
      .map((code) => online(`WCE=1&WP=${code}`)),
    ...["FORL", "DREGL", "REGL", "AWREGL", "AREGL", "ALLREGL", "MRREGL", "RREGL", "ADYREGL", "REGSCH"]
      .map((code) => online(`WCE=${n.folder}&WP=${code}&REGFOLDER=${n.folder}`)),
    ...registrationPages,
    // Bad first requests: a page code that does not exist, a record of another folder.
    online("WCE=0&WP=NOSUCHPAGE"),
    online(`WCE=${n.form}&WP=DA&REGATT=True&REGVW=2&REGFOLDER=${n.claimsFolder}&REGDATASTR=${n.structure}&REGSEQ=${n.awaiting}`),
  ];

  browser = await launchBrowser();
  const failed = [];
  // Single sign-on, each page the first request of a fresh process.
  for (const target of targets) {
    server = await startTovweb(installation.env);
    const context = await browser.newContext({ extraHTTPHeaders: { "X-Remote-User": "CORP\\carol" } });
    const problem = await failure(await context.newPage(), server.url + target);
    if (problem) failed.push(`single sign-on, ${target}: ${problem}`);
    await context.close();
    await stopTovweb(server);
    server = undefined;
  }
  // A form log-on on a fresh process, then the page.
  server = await startTovweb(installation.env);
  for (const target of targets) {
    const page = await loggedOnPage(browser, server, [], "carol", "carol-pw");
    const problem = await failure(page, server.url + target);
    if (problem) failed.push(`form log-on, ${target}: ${problem}`);
    await page.context().close();
  }
  check(failed.length === 0, `every page builds as a session's first:\n  ${failed.join("\n  ")}`);

  // A session whose database is gone: the viewer's page with its message, never 500.
  const page = await loggedOnPage(browser, server, [], "carol", "carol-pw");
  const database = join(installation.prefix, "data", "Standard", "database", "tovdata.db");
  renameSync(database, `${database}.away`);
  try {
    for (const target of [online("WCE=0&WP=NL"), ...registrationPages]) {
      const r = await page.goto(server.url + target);
      check(r.status() < 500 && (await page.locator("main.workspace").count()) === 1,
        `the viewer's page without the database (${target}: ${r.status()})`);
    }
  } finally {
    rmSync(database, { force: true });
    renameSync(`${database}.away`, database);
  }
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  rmSync(dir, { recursive: true, force: true });
}
