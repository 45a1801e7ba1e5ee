// The actions, settings and document files in a real browser: Rita writes a comment on a
// document from its folder's list, which its author Anna then reads; Rita signs the document she
// must read (a wrong password first), opens a document's file, adds it to her favourites,
// changes her password and logs on with it; the administrator changes the site settings.
// Screenshots: <build>/screenshots/web-comment.png, web-sign.png, web-profile.png and
// web-site-settings.png (each -pg.png with the data on the PostgreSQL server).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, env, launchBrowser, layOut, logOn, screenshotFile, startTovweb, stopTovweb, watchedPage } from "./common.mjs";

const follow = (page, locator) => Promise.all([page.waitForLoadState("load"), locator.click()]);
const submit = (page, selector) => Promise.all([page.waitForNavigation(), page.click(selector)]);
const h1 = async (page) => (await page.locator("main.workspace h1").first().innerText()).trim();
const workspace = async (page) => (await page.locator("main.workspace").innerText());
const errors = (page) => page.locator("main.workspace p.error").allInnerTexts();
const information = (page) => page.locator("main.workspace p.information").allInnerTexts();

// Logs off through the menu's form.
async function logOff(page) {
  await Promise.all([page.waitForNavigation(), page.click("nav.topmenu form.menubarform button")]);
}

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const installation = layOut(dir);
  const [manual, evaluation] = execFileSync(env("WEB_ACTIONS_FIXTURE"), [installation.prefix], { env: installation.env })
    .toString().trim().split(" ");
  server = await startTovweb(installation.env);
  browser = await launchBrowser();
  const viewport = { viewport: { width: 1280, height: 900 } };

  // ---- Rita writes a comment from the folder's list of documents.
  const rita = await browser.newContext(viewport);
  const ritaProblems = [];
  // The browser's own viewer of a PDF asks for /favicon.ico, which the site does not serve.
  const page = await rita.newPage();
  page.on("console", (m) => m.type() === "error" && !m.location().url.endsWith("/favicon.ico") && ritaProblems.push(m.text()));
  page.on("pageerror", (err) => ritaProblems.push(String(err)));
  await page.goto(server.url);
  await logOn(page, "rita", "secret1");
  check(await h1(page) === "Welcome Rita Reader", `Rita's start page (${await h1(page)})`);
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Procedures" }));
  await follow(page, page.locator(`main.workspace a[href*="WCE=${evaluation}&WP=NDC"]`));
  check(await h1(page) === "New Comment for document: 'Supplier evaluation'", `the comment form (${await h1(page)})`);
  const comment = "Should the evaluation also cover <service> suppliers & subcontractors?";
  await page.fill("textarea[name=CommentText]", comment);
  await page.screenshot({ path: screenshotFile("web-comment"), fullPage: true });
  await submit(page, "form[name=NewComment] input[name=WebButton]");
  check(/WP=DC/.test(page.url()), `the comments list follows (${page.url()})`);
  check((await workspace(page)).includes(comment), "the comment is listed as typed");
  await page.reload();
  check((await page.locator("main.workspace", { hasText: comment }).count()) === 1, "a reload saves no second comment");
  check((await workspace(page)).split(comment).length === 2, "the comment is there once");

  // ---- Rita signs the document she must read: a wrong password, then the right one.
  await follow(page, page.locator("aside.rightpanel a", { hasText: "Documents that I must read (1)" }));
  check((await workspace(page)).includes("Quality manual"), "the manual is to be read");
  await follow(page, page.locator(`main.workspace a[href*="WCE=${manual}&WP=SDR"]`));
  check(await h1(page) === "Sign for reading document 'QM-01 - Quality manual'", `the sign page (${await h1(page)})`);
  await page.fill("input[name=PassWord]", "wrong-one");
  await submit(page, "form[name=TOVSignDocRead] input[name=WebButton]");
  check(await h1(page) === "Sign for reading document 'QM-01 - Quality manual'", "the sign page again");
  check((await errors(page)).length === 1, `the reason is shown (${await errors(page)})`);
  await page.screenshot({ path: screenshotFile("web-sign"), fullPage: true });
  await page.fill("input[name=PassWord]", "secret1");
  await submit(page, "form[name=TOVSignDocRead] input[name=WebButton]");
  check((await workspace(page)).includes("There are no documents that you must read"), "signed: nothing left to read");
  check((await page.locator("aside.rightpanel a", { hasText: "Documents that I must read (1)" }).count()) === 0,
    "the right panel counts no unread document");

  // ---- The document's file from the list, and the favourites.
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Procedures" }));
  const [file] = await Promise.all([
    page.waitForResponse((r) => r.url().includes(`/data/${installation.database}/documents/`)),
    page.locator(`main.workspace a[href*="WCE=${manual}&WP=DA"]`).click(),
  ]);
  check(file.status() === 200 && file.headers()["content-type"] === "application/pdf", `the manual's file (${file.status()})`);
  check(file.url().includes("/quality-manual.pdf?DOC="), `from its own address (${file.url()})`);
  const again = await page.request.get(file.url());
  check((await again.body()).subarray(0, 5).toString() === "%PDF-", "a PDF arrives");
  await page.goto(`${server.url}default.asp?WCI=Online&WCE=0&WP=NL`);
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Procedures" }));
  await submit(page, `main.workspace form[action*="WCE=${evaluation}&WP=ATF"] input[type=image]`);
  check(/WP=ATF/.test(page.url()) && (await workspace(page)).includes("Supplier evaluation"), "the favourites list");

  // ---- Rita changes her password and logs on with it.
  await follow(page, page.locator("nav.topmenu a", { hasText: "My profile" }));
  await page.fill("input[name=OldPassword]", "secret1");
  await page.fill("input[name=NewPassword]", "n3w-pass");
  await page.fill("input[name=ConfirmPassword]", "n3w-pass");
  await submit(page, "form[name=UserSetup] input[name=WebButton]");
  check((await information(page)).includes("Password changed successfully"), `the change (${await information(page)})`);
  await page.screenshot({ path: screenshotFile("web-profile"), fullPage: true });
  await logOff(page);
  await page.goto(`${server.url}default.asp?WCI=Offline&WCE=0&WP=LP`);
  await logOn(page, "rita", "secret1");
  check((await page.locator("form[name=TOVLogon]").count()) === 1 && (await page.locator("p.error").count()) === 1,
    "the old password is refused");
  await logOn(page, "rita", "n3w-pass");
  check(await h1(page) === "Welcome Rita Reader", "logged on with the new password");
  check((await page.locator("nav.topmenu a", { hasText: "Setup" }).count()) === 0, "no site settings for Rita");
  check(ritaProblems.length === 0, `no script errors or failed loads for Rita (${ritaProblems})`);
  await rita.close();

  // ---- Anna, the author, reads the comment.
  const anna = await browser.newContext(viewport);
  const annaPage = await watchedPage(anna, []);
  await annaPage.goto(server.url);
  await logOn(annaPage, "AAR", "anna1");
  await annaPage.goto(`${server.url}default.asp?WCI=Online&WCE=${evaluation}&WP=DC`);
  check((await workspace(annaPage)).includes(comment), "the author reads the comment");
  check((await workspace(annaPage)).includes("rita - Rita Reader"), "with its writer");
  await anna.close();

  // ---- The administrator changes the site settings.
  const admin = await browser.newContext(viewport);
  const adminProblems = [];
  const adminPage = await watchedPage(admin, adminProblems);
  await adminPage.goto(server.url);
  await logOn(adminPage);
  await follow(adminPage, adminPage.locator("nav.topmenu a", { hasText: "Setup" }));
  check((await adminPage.locator("form[name=SiteAdmin] caption").innerText()).trim() === "Administrator setup of the web site",
    "the site settings page");
  await adminPage.fill("input[name=NewsPerPage]", "3");
  await adminPage.uncheck("input[name=ShowRoles]");
  await adminPage.selectOption("select[name=DateFormat]", "yyyy-mm-dd");
  await submit(adminPage, "form[name=SiteAdmin] input[name=WebButton]");
  check((await adminPage.inputValue("input[name=NewsPerPage]")) === "3", "news per page saved");
  check(!(await adminPage.isChecked("input[name=ShowRoles]")), "the roles module off");
  check((await adminPage.locator("aside.leftpanel", { hasText: "Roles" }).count()) === 0, "and gone from the menu");
  await adminPage.screenshot({ path: screenshotFile("web-site-settings"), fullPage: true });
  // A number beyond 16 bits changes nothing.
  await adminPage.fill("input[name=NewsPerPage]", "40000");
  await submit(adminPage, "form[name=SiteAdmin] input[name=WebButton]");
  check((await errors(adminPage)).some((e) => e.includes("Nothing was changed")), "40000 refused");
  check((await adminPage.inputValue("input[name=NewsPerPage]")) === "3", "news per page as it was");
  check(adminProblems.length === 0, `no script errors or failed loads for the administrator (${adminProblems})`);
  await admin.close();
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  rmSync(dir, { recursive: true, force: true });
}
