// A document folder's list in a real browser: log on, open the folder from the left panel, sort
// by a header and back; a folder that is not there says so. Screenshots:
// <build>/screenshots/web-list-documents.png, web-list-no-folder.png (each -pg.png with
// the data on the PostgreSQL server).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, env, launchBrowser, layOut, logOn, screenshotFile, startTovweb, stopTovweb, watchedPage } from "./common.mjs";


const names = (page) => page.locator("main.workspace table[cellpadding='2'] > tbody > tr > td:nth-child(3)").allInnerTexts();

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const installation = layOut(dir);
  // The folder Procedures below the valid documents' root, with five valid documents, the
  // first (Quality manual) read by Admin.
  execFileSync(env("WEB_LIST_FIXTURE"), [installation.prefix], { env: installation.env });
  server = await startTovweb(installation.env);
  browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const problems = [];
  const page = await watchedPage(context, problems);

  await page.goto(server.url);
  await logOn(page);
  const folder = page.locator("aside.leftpanel a.simplemenulink", { hasText: "Procedures" });
  check((await folder.count()) === 1, "the left panel offers the folder");
  await Promise.all([page.waitForLoadState("load"), folder.click()]);
  check(/WP=DL/.test(page.url()), `the folder opens its document list (${page.url()})`);
  check((await page.locator("main.workspace h1").innerText()).trim() === "Procedures", "the folder's name heads the list");
  check((await page.locator("main.workspace h3").innerText()).trim() === "The procedures of the quality system",
    "the folder's description is the subheading");
  const ascending = await names(page);
  check(ascending.join("|") === "Calibration of gauges|Document control|Handling of complaints|purchasing procedure|Quality manual",
    `the documents by name, letter case aside (${ascending})`);
  // The read document in normal type, the others bold.
  const row = (name) => page.locator("main.workspace tr", { has: page.getByText(name, { exact: true }) });
  check((await row("Quality manual").locator("b").count()) === 0, "a read document is in normal type");
  check((await row("Document control").locator("td b").count()) > 0, "an unread document is bold");
  check((await row("Quality manual").locator('img[src="resources/pdf.ico"]').count()) === 1, "a PDF's icon");
  check((await row("Document control").locator('img[src="resources/hyperlink.ico"]').count()) === 1, "a hyperlink's icon");

  // A click on the sorted header reverses the order; the header shows the direction.
  await Promise.all([page.waitForLoadState("load"), page.click("main.workspace th a:text-is('Name')")]);
  check(/SC=-Name/.test(page.url()), `the header asks for the other direction (${page.url()})`);
  const descending = await names(page);
  check(descending.join("|") === [...ascending].reverse().join("|"), `the documents by name, descending (${descending})`);
  const sortIcon = page.locator("main.workspace th", { hasText: "Name" }).locator('img[src="resources/SortDesc.ico"]');
  check((await sortIcon.count()) === 1, "the sorted header shows the descending icon");
  check(await sortIcon.evaluate((img) => img.complete && img.naturalWidth > 0), "the sort icon loads");
  for (const img of await page.locator("main.workspace img").all())
    check(await img.evaluate((i) => i.complete && i.naturalWidth > 0), `every icon of the list loads (${await img.getAttribute("src")})`);
  await page.screenshot({ path: screenshotFile("web-list-documents"), fullPage: true });

  // Another header sorts by its column, ascending.
  await Promise.all([page.waitForLoadState("load"), page.click("main.workspace th a:text-is('Id')")]);
  const byId = await page.locator("main.workspace table[cellpadding='2'] > tbody > tr > td:nth-child(2)").allInnerTexts();
  check(byId.join("|") === "PR-03|PR-07|QM-01|WI-02|WI-12", `the documents by Id (${byId})`);

  // A folder by an address that names none (or one the user may not read) gets the neutral
  // paragraph in the workspace.
  await page.goto(new URL("default.asp?WCI=Online&WCE=99999&WP=DL", server.url).href);
  check((await page.locator("main.workspace").innerText()).includes("The record does not exist, or you do not have access to it."),
    "a folder that is not there is named as such");
  check((await page.locator("main.workspace h1").count()) === 0, "with no heading");
  await page.screenshot({ path: screenshotFile("web-list-no-folder"), fullPage: true });

  check(problems.length === 0, `no script errors or failed loads (${problems})`);
  await context.close();
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  rmSync(dir, { recursive: true, force: true });
}
