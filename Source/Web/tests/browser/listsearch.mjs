// The employee lists in a real browser: log on, open a user folder, search it with "Search
// subfolders", then switch the folder to the picture gallery. Screenshots:
// <build>/screenshots/web-list-search.png and web-list-gallery.png (each -pg.png with
// the data on the PostgreSQL server).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { check, env, launchBrowser, layOut, logOn, screenshotFile, startTovweb, watchedPage } from "./common.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const cells = (page, n) => page.locator(`main.workspace table[cellpadding='2'] > tbody > tr > td:nth-child(${n})`).allInnerTexts();

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const installation = layOut(dir);
  // Staff with five employees (two with portraits) and its subfolder Archive with one more.
  execFileSync(env("WEB_PEOPLE_FIXTURE"), [installation.prefix, join(here, "portrait.png")], { env: installation.env });
  server = await startTovweb(installation.env);
  browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  const problems = [];
  const page = await watchedPage(context, problems);

  await page.goto(server.url);
  await logOn(page);
  await Promise.all([page.waitForLoadState("load"),
    page.locator("aside.leftpanel a.simplemenulink", { hasText: "Staff" }).click()]);
  check(/WP=UL/.test(page.url()), `the user folder opens its employee list (${page.url()})`);
  check((await page.locator("main.workspace h1").innerText()).trim() === "Staff", "the folder's name heads the list");
  check((await cells(page, 2)).join("|") === "Anna Aarup|Bent Berg|Clara Holm|Dennis Dahl|Eva Krog",
    `the folder's employees by name (${await cells(page, 2)})`);

  // The right panel's employee search, in the folder and its subfolders.
  const form = page.locator("aside.rightpanel form[name='EmployeeSearch']");
  check((await form.count()) === 1, "the right panel offers the employee search");
  await form.locator("input[name='SF']").fill("Anders");
  await form.locator("input[name='SSF']").check();
  await Promise.all([page.waitForLoadState("load"), form.locator("input[name='GoButton']").click()]);
  check(/WP=US/.test(page.url()), `the search shows the employee search page (${page.url()})`);
  check((await page.locator("main.workspace h1").innerText()).trim() === "Search employees", "the search's heading");
  check((await page.locator("main.workspace h3").innerText()).trim() === "The following 1 employees matched your search criteria",
    "the subheading counts the hits");
  check((await cells(page, 2)).join("|") === "Anders Hansen", `the hit in the subfolder (${await cells(page, 2)})`);
  check((await cells(page, 9)).join("|") === "Archive", "the Folder column of a search in subfolders");
  check((await page.locator("aside.rightpanel input[name='SF']").inputValue()) === "Anders", "the box shows the search again");
  check(await page.locator("aside.rightpanel input[name='SSF']").isChecked(), "the subfolders box stays checked");
  await page.screenshot({ path: screenshotFile("web-list-search"), fullPage: true });

  // Back to the folder, then the gallery through the view selector.
  await Promise.all([page.waitForLoadState("load"),
    page.locator("aside.leftpanel a.simplemenulink", { hasText: "Staff" }).click()]);
  await page.selectOption("main.workspace select[name='ObjectViews']", "3");
  await Promise.all([page.waitForLoadState("load"), page.click("main.workspace input[type='image'][title='View']")]);
  check((await page.locator("main.workspace select[name='ObjectViews']").inputValue()) === "3", "the gallery is selected");
  const pictures = page.locator("main.workspace td[align='center'] img");
  check((await pictures.count()) === 5, `one picture per employee (${await pictures.count()})`);
  check((await page.locator("main.workspace img[src^='picture?user=']").count()) === 2, "the portraits from the handler");
  check((await page.locator("main.workspace img[src='resources/NoPicture.jpg']").count()) === 3, "the others without");
  for (const img of await pictures.all())
    check(await img.evaluate((i) => i.complete && i.naturalWidth > 0), `every picture loads (${await img.getAttribute("src")})`);
  check((await page.locator("main.workspace td[align='center']").first().innerText()).includes("Anna Aarup"),
    "the name under the picture");
  await page.screenshot({ path: screenshotFile("web-list-gallery"), fullPage: true });

  check(problems.length === 0, `no script or policy errors in the pages (${problems.join("; ")})`);
  console.log("web_browser_listsearch: passed");
} finally {
  if (browser) await browser.close();
  if (server) server.child.kill("SIGTERM");
  rmSync(dir, { recursive: true, force: true });
}
