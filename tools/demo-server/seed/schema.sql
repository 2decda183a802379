-- The demo platform's database. seed/school.json fills the seeded tables; the client's requests fill the rest.

CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);

-- parent_id: the school a campus or a lower-level school belongs to; campus/center 1 for a school that has them.
-- province, city, county: area ids (documents: "area_list"). lon, lat: decimal degrees as text, '' unknown.
CREATE TABLE schools (id INTEGER PRIMARY KEY, name TEXT NOT NULL, logo TEXT NOT NULL DEFAULT '',
  parent_id INTEGER NOT NULL DEFAULT 0, campus INTEGER NOT NULL DEFAULT 0, center INTEGER NOT NULL DEFAULT 0,
  province INTEGER NOT NULL DEFAULT 0, city INTEGER NOT NULL DEFAULT 0, county INTEGER NOT NULL DEFAULT 0,
  lon TEXT NOT NULL DEFAULT '', lat TEXT NOT NULL DEFAULT '',
  stages INTEGER NOT NULL DEFAULT 0);
CREATE TABLE classes (
  id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id), name TEXT NOT NULL,
  grade_stage INTEGER NOT NULL, grade INTEGER NOT NULL DEFAULT 0);
-- role: 1 pupil, 2 parent, 3 teacher. password_hash: a salted hash of what the client sends (the MD5 hex).
CREATE TABLE users (
  id INTEGER PRIMARY KEY, login_name TEXT NOT NULL UNIQUE COLLATE NOCASE, name TEXT NOT NULL,
  role INTEGER NOT NULL, user_type INTEGER NOT NULL DEFAULT 0, gender INTEGER NOT NULL DEFAULT 1,
  phone TEXT NOT NULL DEFAULT '', school_id INTEGER NOT NULL DEFAULT 0, class_id INTEGER NOT NULL DEFAULT 0,
  head_teacher INTEGER NOT NULL DEFAULT 0, school_admin INTEGER NOT NULL DEFAULT 0,
  locked INTEGER NOT NULL DEFAULT 0, sign TEXT NOT NULL DEFAULT '', password_hash TEXT NOT NULL);
CREATE TABLE parents (parent_id INTEGER NOT NULL REFERENCES users(id), child_id INTEGER NOT NULL REFERENCES users(id));
CREATE TABLE courses (id INTEGER PRIMARY KEY, name TEXT NOT NULL, short_name TEXT NOT NULL);
-- A course a teacher teaches in a class; master 1: the class's head teacher.
CREATE TABLE teaching (teacher_id INTEGER NOT NULL REFERENCES users(id), class_id INTEGER NOT NULL REFERENCES classes(id),
  course INTEGER NOT NULL REFERENCES courses(id), master INTEGER NOT NULL DEFAULT 0);
-- A class's timetable: its sections with their times ("hh:mm", both "" when not set) and its weekly
-- lessons (week 1 Monday .. 7 Sunday); a lesson of student_id 0 is the class's, others a pupil's own.
CREATE TABLE timetable_sections (class_id INTEGER NOT NULL REFERENCES classes(id), section INTEGER NOT NULL,
  start_time TEXT NOT NULL DEFAULT '', end_time TEXT NOT NULL DEFAULT '', PRIMARY KEY (class_id, section));
CREATE TABLE timetable_lessons (class_id INTEGER NOT NULL REFERENCES classes(id), student_id INTEGER NOT NULL DEFAULT 0,
  week INTEGER NOT NULL, section INTEGER NOT NULL, subject TEXT NOT NULL, teacher_id INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (class_id, student_id, week, section));
-- A school's own timetable subjects; those of school 0 are the common subjects every school offers.
CREATE TABLE timetable_subjects (school_id INTEGER NOT NULL, name TEXT NOT NULL, PRIMARY KEY (school_id, name));
-- The older timetable design's lessons: one row per slot of a class (week 1 Monday .. 7 Sunday; rows 1 to 8
-- the sections, 9 the morning reading, 10 the evening), with its teacher (0 for none) and course.
CREATE TABLE older_timetable_lessons (class_id INTEGER NOT NULL, teacher_id INTEGER NOT NULL DEFAULT 0,
  week_id INTEGER NOT NULL, course_seq_id INTEGER NOT NULL, course_id INTEGER NOT NULL DEFAULT 0,
  course_name TEXT NOT NULL DEFAULT '');
-- The units of a school's structure: type 12.
CREATE TABLE school_units (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id),
  name TEXT NOT NULL, level INTEGER NOT NULL, parent_id INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL DEFAULT 12);
-- A school's organisation: departments (parent_id 0 under the school itself; group_id the department's
-- chat group, 0 without), job titles, who is in which department since when, and each member's job title,
-- office phone, e-mail and employee number.
CREATE TABLE org_departments (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id),
  parent_id INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, admin_id INTEGER NOT NULL DEFAULT 0,
  group_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE org_titles (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id),
  name TEXT NOT NULL, sys INTEGER NOT NULL DEFAULT 0);
CREATE TABLE org_memberships (depart_id INTEGER NOT NULL REFERENCES org_departments(id),
  user_id INTEGER NOT NULL REFERENCES users(id), in_time INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (depart_id, user_id));
CREATE TABLE org_members (user_id INTEGER PRIMARY KEY REFERENCES users(id),
  school_id INTEGER NOT NULL REFERENCES schools(id), title INTEGER NOT NULL DEFAULT 0,
  phone TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', employee_no TEXT NOT NULL DEFAULT '');
-- Members who may not speak in a zone's chat until block_time (seconds; -1 without end).
CREATE TABLE muted (zone_id INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
  block_time INTEGER NOT NULL, PRIMARY KEY (zone_id, user_id));
-- Documents answered as stored (JSON text): owner_id a user or school id, 0 for everyone.
CREATE TABLE documents (name TEXT NOT NULL, owner_id INTEGER NOT NULL DEFAULT 0, body TEXT NOT NULL,
  PRIMARY KEY (name, owner_id));
CREATE TABLE agreements (type INTEGER PRIMARY KEY, name TEXT NOT NULL, content TEXT NOT NULL,
  version INTEGER NOT NULL);
-- kind: "native" screen, "web" page, "package" (a downloaded web app) or "program" (an outside program
-- whose installer the client fetches in the background; url is the installer).
-- version: the app record's "curr_version" (100 and above selects a feature's newer design).
-- for_role: the only user role whose app groups hold the app (3 teachers), 0 for every role.
-- tag_open: the app list's bits (0x40 shown in the mall, whose detail page the home page may open).
CREATE TABLE apps (id INTEGER PRIMARY KEY, name TEXT NOT NULL, icon TEXT NOT NULL, kind TEXT NOT NULL,
  url TEXT NOT NULL DEFAULT '', version INTEGER NOT NULL DEFAULT 1, for_role INTEGER NOT NULL DEFAULT 0,
  tag_open INTEGER NOT NULL DEFAULT 0);
-- An app's detail page: its provider, introduction, news and pictures (a JSON array of {"rsc","w","h"}).
CREATE TABLE app_intros (app_id INTEGER PRIMARY KEY REFERENCES apps(id), provider TEXT NOT NULL DEFAULT '',
  produce TEXT NOT NULL DEFAULT '', news TEXT NOT NULL DEFAULT '', images TEXT NOT NULL DEFAULT '[]');
-- The users' assessments of apps, one per user and app: score twice the stars (1 to 10), in_time the wall
-- clock of UTC+8 counted as seconds.
CREATE TABLE app_assessments (id INTEGER PRIMARY KEY, app_id INTEGER NOT NULL REFERENCES apps(id),
  user_id INTEGER NOT NULL REFERENCES users(id), app_version INTEGER NOT NULL, score INTEGER NOT NULL,
  title TEXT NOT NULL DEFAULT '', comment TEXT NOT NULL DEFAULT '', in_time INTEGER NOT NULL,
  UNIQUE (app_id, user_id));
-- section: "settings" (app id to server) or "path_map" (path to app id).
CREATE TABLE server_table (section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL);
-- The key-value settings a login reply carries.
CREATE TABLE login_settings (key TEXT NOT NULL, value TEXT NOT NULL);
CREATE TABLE user_settings (user_id INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY (user_id, name));
-- Class-display boards by vendor and device id; class_id 0: not bound yet. config: the vendor
-- configuration the board takes as its device record (a JSON text).
CREATE TABLE class_boards (vendor_id INTEGER NOT NULL, device_id INTEGER NOT NULL,
  device_serial TEXT NOT NULL DEFAULT '', class_id INTEGER NOT NULL DEFAULT 0, city_code TEXT NOT NULL DEFAULT '',
  card_vendor INTEGER NOT NULL DEFAULT 0, school_version INTEGER NOT NULL DEFAULT 0,
  face_grant INTEGER NOT NULL DEFAULT 0, config TEXT NOT NULL, PRIMARY KEY (vendor_id, device_id));
-- Pupils' cards by card vendor and the text a reader gives.
CREATE TABLE class_cards (card_vendor INTEGER NOT NULL, card TEXT NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
  PRIMARY KEY (card_vendor, card));
-- The accounts class boards sign in with, and the school whose boards they are: a board's session sees the
-- users of that school only.
CREATE TABLE device_accounts (user_id INTEGER PRIMARY KEY REFERENCES users(id), school_id INTEGER NOT NULL);
-- The user of the card a board's session looked up last, and when (seconds): the one user a sign-in code
-- may be granted for, for a short while.
CREATE TABLE board_card_users (token TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  presented INTEGER NOT NULL);
-- The face picture of a user as the class boards fetch it: a reference and the file holding it.
CREATE TABLE board_faces (user_id INTEGER PRIMARY KEY REFERENCES users(id), face TEXT NOT NULL,
  file_id TEXT NOT NULL REFERENCES files(id));
-- Cards presented at a board; filled by the boards.
CREATE TABLE attendance (card TEXT NOT NULL, vendor_id INTEGER NOT NULL, device_id INTEGER NOT NULL,
  serial TEXT NOT NULL, check_type INTEGER NOT NULL, image TEXT NOT NULL, time INTEGER NOT NULL);
CREATE TABLE kv (app_id INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (app_id, key));
-- The usage reports: the kinds listed to managers by power (1 school, 2 area), each kind's form per form
-- kind (1 school, 2 area) and level, the forms' columns, and a feature's uses by a class, days back from today.
CREATE TABLE report_kinds (id INTEGER NOT NULL, power_kind INTEGER NOT NULL, rank INTEGER NOT NULL,
  name TEXT NOT NULL, url TEXT NOT NULL DEFAULT '', PRIMARY KEY (id, power_kind));
CREATE TABLE report_forms (app_id INTEGER NOT NULL, form_kind INTEGER NOT NULL, scope INTEGER NOT NULL,
  form_name TEXT NOT NULL, PRIMARY KEY (app_id, form_kind, scope));
CREATE TABLE report_form_fields (app_id INTEGER NOT NULL, form_name TEXT NOT NULL, position INTEGER NOT NULL,
  show_name TEXT NOT NULL, visible INTEGER NOT NULL DEFAULT 1, PRIMARY KEY (app_id, form_name, position));
CREATE TABLE report_usage (app_id INTEGER NOT NULL, class_id INTEGER NOT NULL, days_ago INTEGER NOT NULL,
  sent INTEGER NOT NULL, seen INTEGER NOT NULL);
CREATE TABLE assets (user_id INTEGER NOT NULL, currency_id INTEGER NOT NULL, amount INTEGER NOT NULL,
  in_amount INTEGER NOT NULL DEFAULT 0, out_amount INTEGER NOT NULL DEFAULT 0);
-- One change of a user's asset: amount_status 1 is income, any other an expense; current_amount the balance
-- after it.
CREATE TABLE asset_details (user_id INTEGER NOT NULL, currency_id INTEGER NOT NULL, in_time INTEGER NOT NULL,
  remark TEXT NOT NULL DEFAULT '', amount INTEGER NOT NULL, amount_status INTEGER NOT NULL,
  current_amount INTEGER NOT NULL);
-- How many of the destination currency src_amount of the source buys.
CREATE TABLE exchange_rules (currency_src INTEGER NOT NULL, currency_dst INTEGER NOT NULL,
  src_amount INTEGER NOT NULL, dst_amount INTEGER NOT NULL, PRIMARY KEY (currency_src, currency_dst));
-- The shop's coin products in their listing order: price in cents, discount the percent of it to pay,
-- coins what a paid order adds to the buyer's balance.
CREATE TABLE shop_coin_products (id INTEGER PRIMARY KEY, name TEXT NOT NULL, price INTEGER NOT NULL,
  discount INTEGER NOT NULL DEFAULT 100, coins INTEGER NOT NULL, position INTEGER NOT NULL);
-- An order-centre order for coins; granted once its coins were added.
CREATE TABLE pay_order_coins (master_no TEXT PRIMARY KEY, coins INTEGER NOT NULL,
  granted INTEGER NOT NULL DEFAULT 0);
-- The order centre's orders, amounts in cents. order_state 1 waits for payment, 7 is paid; 3 failed, 4
-- cancelled. current_summary is what is still due.
CREATE TABLE pay_orders (master_no TEXT PRIMARY KEY, user_id INTEGER NOT NULL, app_id INTEGER NOT NULL,
  sub_id INTEGER NOT NULL DEFAULT 0, describle TEXT NOT NULL DEFAULT '', payee TEXT NOT NULL, product TEXT NOT NULL,
  allow_coin INTEGER NOT NULL, allow_card INTEGER NOT NULL, trade_summary INTEGER NOT NULL,
  current_summary INTEGER NOT NULL, paid_rmb INTEGER NOT NULL DEFAULT 0, paid_vex INTEGER NOT NULL DEFAULT 0,
  order_state INTEGER NOT NULL, create_time TEXT NOT NULL DEFAULT '');
-- Stored-value cards: amount is what is left on the card; status 1 is a blocked card.
CREATE TABLE pay_cards (c_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL, app_id INTEGER NOT NULL,
  sub_id INTEGER NOT NULL DEFAULT 0, status INTEGER NOT NULL DEFAULT 0, amount INTEGER NOT NULL,
  in_amount INTEGER NOT NULL, out_amount INTEGER NOT NULL DEFAULT 0, begin_time INTEGER NOT NULL,
  end_time INTEGER NOT NULL);
-- A user's pay password, as the hex SHA-256 of the user id, ":" and the password.
CREATE TABLE pay_passwords (user_id INTEGER PRIMARY KEY, digest TEXT NOT NULL);
-- The pay password's checks of a user: wrong ones in a row, when a refusal ends, and the right one not yet
-- spent on a coin and card payment.
CREATE TABLE pay_password_checks (user_id INTEGER PRIMARY KEY, failures INTEGER NOT NULL DEFAULT 0,
  locked_until INTEGER NOT NULL DEFAULT 0, proven_at INTEGER NOT NULL DEFAULT 0);
-- The gateway signing key of an app.
CREATE TABLE pay_app_keys (app_id INTEGER PRIMARY KEY, gateway_key TEXT NOT NULL);
-- The book mall: channels (type 0 limited-time, 1 grid, 2 bargain), books with their pictures (a JSON
-- text), prices in cents, stock and purchase limit (0: none), and the users' cart lines, favourites and
-- delivery addresses.
CREATE TABLE bm_channels (id INTEGER PRIMARY KEY, name TEXT NOT NULL, sub_name TEXT NOT NULL DEFAULT '',
  position INTEGER NOT NULL, type INTEGER NOT NULL DEFAULT 1);
CREATE TABLE bm_books (id INTEGER PRIMARY KEY, channel_id INTEGER NOT NULL, name TEXT NOT NULL,
  pics TEXT NOT NULL DEFAULT '', original_price INTEGER NOT NULL, real_price INTEGER NOT NULL,
  stock INTEGER NOT NULL, sales INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL DEFAULT 1,
  start_date TEXT NOT NULL DEFAULT '', end_date TEXT NOT NULL DEFAULT '', limit_buy INTEGER NOT NULL DEFAULT 0,
  freight INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL DEFAULT '[]');
CREATE TABLE bm_cart (user_id INTEGER NOT NULL, book_id INTEGER NOT NULL, count INTEGER NOT NULL,
  PRIMARY KEY (user_id, book_id));
CREATE TABLE bm_favourites (user_id INTEGER NOT NULL, book_id INTEGER NOT NULL, PRIMARY KEY (user_id, book_id));
-- The books a user looked at, each time with the mall's date-time text.
CREATE TABLE bm_footprints (user_id INTEGER NOT NULL, book_id INTEGER NOT NULL, seen_at TEXT NOT NULL);
CREATE TABLE bm_addresses (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL,
  username TEXT NOT NULL, mobile TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '',
  postalcode TEXT NOT NULL DEFAULT '', province INTEGER NOT NULL, city INTEGER NOT NULL DEFAULT 0,
  county INTEGER NOT NULL DEFAULT 0, detail TEXT NOT NULL, isdefault INTEGER NOT NULL DEFAULT 0,
  uptime INTEGER NOT NULL DEFAULT 0);
-- The book orders: one order-centre order (pay_orders, app 1165) each, with the books bought and the
-- user whose shared link led to it (0: none).
CREATE TABLE bm_orders (id INTEGER PRIMARY KEY AUTOINCREMENT, master_no TEXT UNIQUE, user_id INTEGER NOT NULL,
  address_id INTEGER NOT NULL, share_user_id INTEGER NOT NULL DEFAULT 0, goods INTEGER NOT NULL,
  freight INTEGER NOT NULL, create_time TEXT NOT NULL);
CREATE TABLE bm_order_items (order_id INTEGER NOT NULL, book_id INTEGER NOT NULL, copies INTEGER NOT NULL,
  price INTEGER NOT NULL, PRIMARY KEY (order_id, book_id));
-- What happened to a shipped book order's parcel, and when (the mall's date-time text).
CREATE TABLE bm_parcel_events (master_no TEXT NOT NULL, event_time TEXT NOT NULL, context TEXT NOT NULL);
-- Trades issued by "getpay"; state 0 open, 1 coins and cards taken, 2 paid by money.
CREATE TABLE pay_trades (trade_no TEXT PRIMARY KEY, master_no TEXT NOT NULL, user_id INTEGER NOT NULL,
  way_bits INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 0, money INTEGER NOT NULL DEFAULT 0);
-- The live lessons an order buys: once the order is paid its user is their member.
CREATE TABLE pay_order_lessons (master_no TEXT NOT NULL, live_id TEXT NOT NULL, PRIMARY KEY (master_no, live_id));
-- class_id 0: anyone may download; else only members of that class.
CREATE TABLE files (id TEXT PRIMARY KEY, name TEXT NOT NULL, content_type TEXT NOT NULL,
  class_id INTEGER NOT NULL DEFAULT 0, data BLOB NOT NULL);
-- One-time authorisation codes a start URI's login carries: each signs its account in once, until expires
-- (seconds; 0 for none), and wrong codes tried for the account count as its failures. A device's code (a
-- class board's device-login password) is reusable: it signs the device in at every start.
CREATE TABLE auth_codes (code TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  used INTEGER NOT NULL DEFAULT 0, reusable INTEGER NOT NULL DEFAULT 0, expires INTEGER NOT NULL DEFAULT 0,
  failures INTEGER NOT NULL DEFAULT 0);
-- Authorisation codes the open platform gave partner apps for a user.
CREATE TABLE authorizations (code TEXT PRIMARY KEY, app_id INTEGER NOT NULL, user_id INTEGER NOT NULL);
CREATE TABLE phone_notices (user_id INTEGER PRIMARY KEY, msg TEXT NOT NULL, marked INTEGER NOT NULL DEFAULT 0);

CREATE TABLE sessions (token TEXT PRIMARY KEY, user_id INTEGER NOT NULL, expires INTEGER NOT NULL);
-- Accounts their users closed: they sign in no more.
CREATE TABLE closed_accounts (user_id INTEGER PRIMARY KEY REFERENCES users(id), closed_at INTEGER NOT NULL);
-- Devices a user was signed in on through another client than the demo's (phones, tablets); a kick
-- marks one offline.
CREATE TABLE user_devices (user_id INTEGER NOT NULL REFERENCES users(id), device_name TEXT NOT NULL,
  device_form INTEGER NOT NULL, is_online INTEGER NOT NULL, login_time INTEGER NOT NULL);
CREATE TABLE page_activity (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, app_id INTEGER NOT NULL,
  page_id INTEGER NOT NULL, page_comment TEXT NOT NULL, duration TEXT NOT NULL);
CREATE TABLE client_actions (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, action TEXT NOT NULL,
  data TEXT NOT NULL);
-- kind: "record" (ad4 show record), "action" (ad2 view or click) or "push" (push callback); fields as JSON.
CREATE TABLE ad_reports (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, kind TEXT NOT NULL, fields TEXT NOT NULL);
-- The ad server's zones (zone_key: the page identity "%04u%02u%02u%02u"; sub_id 98 and 99 put an interstitial or a
-- floating ad on the screens of app_id and page, at left_pos and top_pos), their provider entries (query_path: the
-- own service's path on this server) and the own service's ads ("{base}": this server).
CREATE TABLE ad_zones (zone_id INTEGER PRIMARY KEY, zone_key TEXT NOT NULL, zone_type INTEGER NOT NULL,
  slot_type INTEGER NOT NULL, priority INTEGER NOT NULL, auto_switch_type INTEGER NOT NULL,
  switch_delay INTEGER NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL,
  show_type INTEGER NOT NULL DEFAULT 0, app_id INTEGER NOT NULL DEFAULT 0, sub_id INTEGER NOT NULL DEFAULT 0,
  page INTEGER NOT NULL DEFAULT 0, page_pos INTEGER NOT NULL DEFAULT 0, left_pos INTEGER NOT NULL DEFAULT 0,
  top_pos INTEGER NOT NULL DEFAULT 0, unit_type INTEGER NOT NULL DEFAULT 0, show_flag INTEGER NOT NULL DEFAULT 0,
  image_width INTEGER NOT NULL DEFAULT 0, image_height INTEGER NOT NULL DEFAULT 0);
CREATE TABLE ad_providers (zone_id INTEGER NOT NULL REFERENCES ad_zones(zone_id), provider_id INTEGER NOT NULL,
  provider_type INTEGER NOT NULL, order_id INTEGER NOT NULL, guaranteed INTEGER NOT NULL, query_path TEXT NOT NULL);
CREATE TABLE ad_items (id TEXT PRIMARY KEY, zone_id INTEGER NOT NULL, provider_id INTEGER NOT NULL,
  main_image TEXT NOT NULL, title TEXT NOT NULL, url TEXT NOT NULL, middle_image TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '', logo TEXT NOT NULL DEFAULT '');
-- Friend requests between users; state 0 waiting, 1 accepted, 2 refused, 4 deleted; in_time: seconds.
CREATE TABLE friend_requests (id INTEGER PRIMARY KEY, from_id INTEGER NOT NULL REFERENCES users(id),
  to_id INTEGER NOT NULL REFERENCES users(id), state INTEGER NOT NULL DEFAULT 0, remark TEXT NOT NULL DEFAULT '',
  in_time INTEGER NOT NULL);
-- Where each app's comment methods are served ("{base}": this server).
CREATE TABLE comment_methods (app_id INTEGER NOT NULL, method TEXT NOT NULL, url TEXT NOT NULL);
-- The comment options of an app ("config" of its comment configuration), a JSON object.
CREATE TABLE comment_app_configs (app_id INTEGER PRIMARY KEY, config TEXT NOT NULL);
-- Picture banners published for a school or an area (0: not restricted at that level); created: seconds.
CREATE TABLE banners (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL DEFAULT 0,
  province INTEGER NOT NULL DEFAULT 0, city INTEGER NOT NULL DEFAULT 0, county INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL DEFAULT 0, creator_id INTEGER NOT NULL DEFAULT 0, image TEXT NOT NULL, url TEXT NOT NULL,
  created INTEGER NOT NULL);

-- Objects the client told the platform it stored, the videos it registered and the votes it published.
-- Picture captchas by key, good for one check until expires (seconds).
CREATE TABLE captchas (key TEXT PRIMARY KEY, value TEXT NOT NULL, expires INTEGER NOT NULL);
-- Failed sign-ins (scope "account" with the user id, or "address" with the client's address) and when.
CREATE TABLE sign_in_failures (scope TEXT NOT NULL, key TEXT NOT NULL, time INTEGER NOT NULL);
CREATE INDEX sign_in_failures_key ON sign_in_failures (scope, key, time);
-- Phone checks of callers who are not signed in, by client address, and when.
CREATE TABLE phone_checks (address TEXT NOT NULL, time INTEGER NOT NULL);
-- Accounts of a partner platform (provider: the client's "tpid") that sign in here. user_id 0: not linked yet,
-- so a login asks for the phone of an account (registers 0: 10198) or for a registration (registers 1: 10199).
CREATE TABLE external_accounts (provider TEXT NOT NULL, login_name TEXT NOT NULL, name TEXT NOT NULL,
  role INTEGER NOT NULL, password_hash TEXT NOT NULL, user_id INTEGER NOT NULL DEFAULT 0,
  registers INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (provider, login_name));
-- SMS codes sent, good until sent plus their lifetime and void after a few wrong tries.
CREATE TABLE sms_sent (phone TEXT NOT NULL, purpose TEXT NOT NULL, sent INTEGER NOT NULL,
  failures INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (phone, purpose));
-- QR login codes: user_id 0 until a signed-in phone confirms the code.
CREATE TABLE qr_logins (code TEXT PRIMARY KEY, user_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE uploaded_objects (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, bucket TEXT NOT NULL,
  object_key TEXT NOT NULL);
CREATE TABLE videos (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, video_id TEXT NOT NULL,
  width INTEGER NOT NULL, height INTEGER NOT NULL, compressed INTEGER NOT NULL);
CREATE TABLE votes (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, title TEXT NOT NULL, param TEXT NOT NULL);
-- Who chose what in a vote: the chosen option letters, one row a voter.
CREATE TABLE vote_ballots (vote_id INTEGER NOT NULL, user_id INTEGER NOT NULL, result TEXT NOT NULL,
  PRIMARY KEY (vote_id, user_id));
-- Pictures of users and logos of zones that changed: by whom, and whose (zone_id 0 for a user's picture).
-- Parts of recorded videos the users watched, one row per report the client sent.
CREATE TABLE watch_progress (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, video_id TEXT NOT NULL,
  progress TEXT NOT NULL, view_increment INTEGER NOT NULL, last_progress INTEGER NOT NULL);
CREATE TABLE live_views (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, live_id TEXT NOT NULL,
  seconds INTEGER NOT NULL, flag INTEGER NOT NULL);
-- Recorded videos published as HLS streams (state 1: the stream is ready), and the client's reports of how
-- far it downloaded one.
CREATE TABLE hls_videos (video_id TEXT PRIMARY KEY, seconds INTEGER NOT NULL, state INTEGER NOT NULL);
CREATE TABLE video_downloads (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, video_id TEXT NOT NULL,
  progress INTEGER NOT NULL, start_pos INTEGER NOT NULL);
CREATE TABLE logo_changes (id INTEGER PRIMARY KEY, by_user_id INTEGER NOT NULL, user_id INTEGER NOT NULL,
  zone_id INTEGER NOT NULL);
-- Articles of the news column that wait for a user: the news tile's tips.
CREATE TABLE news_tips (user_id INTEGER NOT NULL, news_id INTEGER NOT NULL);
-- Articles of the school news channels; a school with any has something new to show.
CREATE TABLE channel_news (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL, title TEXT NOT NULL);
-- The channels of the channel news (type 3 a school's, others an area's by its levels) and their manager.
CREATE TABLE news_channels (channel_id INTEGER PRIMARY KEY, name TEXT NOT NULL, type INTEGER NOT NULL,
  image TEXT NOT NULL DEFAULT '', first_image TEXT NOT NULL DEFAULT '', synopsis TEXT NOT NULL DEFAULT '',
  province INTEGER NOT NULL DEFAULT 0, city INTEGER NOT NULL DEFAULT 0, county INTEGER NOT NULL DEFAULT 0,
  zone_id INTEGER NOT NULL DEFAULT 0, manager_user_id INTEGER NOT NULL DEFAULT 0);
-- Who follows a channel, and whether it has articles the follower has not seen.
CREATE TABLE news_channel_followers (channel_id INTEGER NOT NULL, user_id INTEGER NOT NULL,
  has_new INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (channel_id, user_id));
-- Channels a school's users will get once their school or area builds them.
CREATE TABLE news_channel_plans (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL, type INTEGER NOT NULL,
  zone_id INTEGER NOT NULL DEFAULT 0, province INTEGER NOT NULL DEFAULT 0, city INTEGER NOT NULL DEFAULT 0,
  county INTEGER NOT NULL DEFAULT 0);
-- The columns of a channel: type 1 is its home-page column; others take articles, from everybody when
-- contribute is 1, else only from the channel's manager. range: the readers (4 teachers, 2 parents, 1 pupils).
CREATE TABLE news_channel_columns (column_id INTEGER PRIMARY KEY, channel_id INTEGER NOT NULL,
  name TEXT NOT NULL, type INTEGER NOT NULL DEFAULT 0, visible INTEGER NOT NULL DEFAULT 1,
  contribute INTEGER NOT NULL DEFAULT 1, range INTEGER NOT NULL DEFAULT 7, sort_order INTEGER NOT NULL DEFAULT 0);
-- The little reporters of a channel, who write its articles; column_ids: a JSON array of the columns they
-- write to, empty for every column.
CREATE TABLE news_channel_reporters (channel_id INTEGER NOT NULL, user_id INTEGER NOT NULL,
  column_ids TEXT NOT NULL DEFAULT '', PRIMARY KEY (channel_id, user_id));
-- Articles of the channels; news_status 0 waits for the channel manager's audit, 1 is out, 2 was refused (for
-- fail_cause), 3 is its author's draft. del_status 1: removed by the channel; 2: also taken off its author's list.
CREATE TABLE news_channel_articles (news_id TEXT PRIMARY KEY, channel_id INTEGER NOT NULL,
  title TEXT NOT NULL, news_status INTEGER NOT NULL DEFAULT 1, del_status INTEGER NOT NULL DEFAULT 0,
  column_id INTEGER NOT NULL DEFAULT 0, creator_id INTEGER NOT NULL DEFAULT 0, range INTEGER NOT NULL DEFAULT 63,
  source TEXT NOT NULL DEFAULT '', title_img TEXT NOT NULL DEFAULT '', abstract TEXT NOT NULL DEFAULT '',
  vote_on INTEGER NOT NULL DEFAULT 1, good_on INTEGER NOT NULL DEFAULT 1, detail TEXT NOT NULL DEFAULT '',
  release_date TEXT NOT NULL DEFAULT '', fail_cause TEXT NOT NULL DEFAULT '', read_cnt INTEGER NOT NULL DEFAULT 0);
-- The channel articles a user collected.
CREATE TABLE news_channel_collections (news_id TEXT NOT NULL, user_id INTEGER NOT NULL,
  PRIMARY KEY (news_id, user_id));
-- News columns of a school; the one marked home is shown on the home page, its articles newest first.
CREATE TABLE news_columns (column_id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL, home INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT '');
-- rate above 0: the article is recommended on the school's news portal.
CREATE TABLE news_articles (information_id TEXT PRIMARY KEY, column_id INTEGER NOT NULL, title TEXT NOT NULL,
  source TEXT NOT NULL, summary TEXT NOT NULL, published INTEGER NOT NULL, creator INTEGER NOT NULL DEFAULT 0,
  body TEXT NOT NULL DEFAULT '', rate INTEGER NOT NULL DEFAULT 0, reads INTEGER NOT NULL DEFAULT 0,
  audit_state INTEGER NOT NULL DEFAULT 4, deleted INTEGER NOT NULL DEFAULT 0, reason TEXT NOT NULL DEFAULT '',
  image TEXT NOT NULL DEFAULT '', segments TEXT NOT NULL DEFAULT '[]', vote_on INTEGER NOT NULL DEFAULT 1,
  good_on INTEGER NOT NULL DEFAULT 1);
-- The school-news articles each user keeps among his favourites, and when (seconds).
CREATE TABLE news_collections (user_id INTEGER NOT NULL, information_id TEXT NOT NULL,
  collected INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (user_id, information_id));
-- Label pictures of news authors, first label first.
CREATE TABLE news_user_labels (user_id INTEGER NOT NULL, position INTEGER NOT NULL, img_url TEXT NOT NULL);
-- The carousel text of a school's news portal (carousel_id 0) or of one of its columns.
CREATE TABLE news_carousels (carousel_id INTEGER NOT NULL, school_id INTEGER NOT NULL, text TEXT NOT NULL);
-- The reasons the news auditors of a school give when they reject an article.
CREATE TABLE news_audit_labels (label_id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL, label TEXT NOT NULL);
-- Apps the platform keeps closed for a while: the block's state, its note and its lifetime in seconds.
CREATE TABLE app_blocks (app_id INTEGER NOT NULL, open_state INTEGER NOT NULL, note TEXT NOT NULL,
  duration INTEGER NOT NULL);
-- Comments on content items (parent_id 0) and replies inside a comment's thread, and the likes of content
-- items and of comments.
CREATE TABLE comments (id INTEGER PRIMARY KEY, app_id INTEGER NOT NULL, content_id TEXT NOT NULL,
  parent_id INTEGER NOT NULL DEFAULT 0, from_user INTEGER NOT NULL, to_user INTEGER NOT NULL DEFAULT 0,
  comment TEXT NOT NULL, rec_time TEXT NOT NULL, level INTEGER NOT NULL DEFAULT 0);
CREATE TABLE content_thumbs (app_id INTEGER NOT NULL, content_id TEXT NOT NULL, user_id INTEGER NOT NULL);
CREATE TABLE comment_thumbs (comment_id INTEGER NOT NULL, user_id INTEGER NOT NULL);
-- Reports filed for the operators: the reporter, the reporting feature's type and user id, the reason (0
-- typed, 1 to 5 from the list) and the typed text.
-- Points rewards of content items: the rewarder, the author and the points.
CREATE TABLE rewards (id INTEGER PRIMARY KEY, app_id INTEGER NOT NULL, content_id TEXT NOT NULL,
  from_user INTEGER NOT NULL, to_user INTEGER NOT NULL, coin INTEGER NOT NULL);
-- Red flowers a teacher gave pupils of a class ("gift_num" 1 to 3; a negative count takes flowers back);
-- add_time is a local "YYYY-MM-DD hh:mm:ss". A cleared class keeps its records out of its rankings.
CREATE TABLE flower_records (id INTEGER PRIMARY KEY, dest_user INTEGER NOT NULL, src_user INTEGER NOT NULL,
  class_id INTEGER NOT NULL, gift_num INTEGER NOT NULL, reason TEXT NOT NULL DEFAULT '',
  remark TEXT NOT NULL DEFAULT '', add_time TEXT NOT NULL, cleared INTEGER NOT NULL DEFAULT 0);
-- Red stars pupils earned from sign-in tasks; reward_time in seconds.
CREATE TABLE star_rewards (id INTEGER PRIMARY KEY, stu_user_id INTEGER NOT NULL, reward_type INTEGER NOT NULL DEFAULT 1,
  reward_number INTEGER NOT NULL, reward_time INTEGER NOT NULL, reward_name TEXT NOT NULL DEFAULT '',
  reason TEXT NOT NULL DEFAULT '', remark TEXT NOT NULL DEFAULT '', subkey TEXT NOT NULL DEFAULT '');
-- The task centre's tasks and each user's state of them (0 ask again, 1 not finished, 100 to collect, 200
-- collected); award_type is the currency the reward goes to.
CREATE TABLE task_centre (task_id INTEGER PRIMARY KEY, task_name TEXT NOT NULL, note TEXT NOT NULL DEFAULT '',
  ico TEXT NOT NULL DEFAULT '', award_type INTEGER NOT NULL DEFAULT 3, award_count INTEGER NOT NULL DEFAULT 0,
  detail TEXT NOT NULL);
CREATE TABLE task_states (user_id INTEGER NOT NULL, task_id INTEGER NOT NULL, status INTEGER NOT NULL,
  PRIMARY KEY (user_id, task_id));
-- Users barred from an app's comments by an administrator, for a number of seconds.
CREATE TABLE comment_bans (id INTEGER PRIMARY KEY, app_id INTEGER NOT NULL, user_id INTEGER NOT NULL,
  banned_by INTEGER NOT NULL, seconds INTEGER NOT NULL);
CREATE TABLE complaints (id INTEGER PRIMARY KEY, reporter INTEGER NOT NULL, type INTEGER NOT NULL,
  user_id INTEGER NOT NULL, reason INTEGER NOT NULL, content TEXT NOT NULL);
-- Suggestions (1), bug reports (2) and complaints (3) users send the platform, as the body's markup.
CREATE TABLE feedback (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, type INTEGER NOT NULL,
  content TEXT NOT NULL, add_time TEXT NOT NULL);
-- Clips of the speech server: each text read aloud once (data synthesised on first use when seeded empty);
-- preload clips form the list that clients keep ready.
CREATE TABLE speech_clips (file TEXT PRIMARY KEY, text TEXT NOT NULL UNIQUE, type INTEGER NOT NULL DEFAULT 1,
  preload INTEGER NOT NULL DEFAULT 0, data BLOB NOT NULL DEFAULT '');
-- Documents the platform converts into page pictures for the client's preview: 4 not converted, 0
-- converting (for convert_polls more questions), 200 converted into the pages of "pages" (a JSON array
-- of {"file","w","h"}), 9 source file missing.
CREATE TABLE document_conversions (res_id TEXT PRIMARY KEY, state INTEGER NOT NULL,
  convert_polls INTEGER NOT NULL DEFAULT 0, pages TEXT NOT NULL DEFAULT '[]');
-- How the app list arranges the apps: group 10001 holds the recommended apps (the first lock_num of them
-- stay on the home grid), every other group is a category; app_ids are comma-separated, in order.
-- for_role: the user role a category is offered to (3 teachers), 0 for everyone.
CREATE TABLE app_groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL, lock_num INTEGER NOT NULL DEFAULT 0,
  app_ids TEXT NOT NULL, for_role INTEGER NOT NULL DEFAULT 0);
-- The lists personal information chooses from, by group (the teaching subjects by school stage too).
CREATE TABLE dictionaries (dict_group TEXT NOT NULL, value INTEGER NOT NULL, name TEXT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (dict_group, value));
CREATE TABLE user_profiles (user_id INTEGER PRIMARY KEY REFERENCES users(id), birth TEXT NOT NULL DEFAULT '',
  hometown INTEGER NOT NULL DEFAULT 0, residence INTEGER NOT NULL DEFAULT 0);
-- A user's extended information, one field a row, as its record names it.
CREATE TABLE extend_info (user_id INTEGER NOT NULL REFERENCES users(id), field TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY (user_id, field));
-- The grades a school has (grade_id as the classes' grade) and the invitation codes teachers register with.
CREATE TABLE school_grades (school_id INTEGER NOT NULL REFERENCES schools(id), grade_id INTEGER NOT NULL,
  grade_name TEXT NOT NULL, stages INTEGER NOT NULL, PRIMARY KEY (school_id, grade_id));
-- Profession spaces (zones of form 330); mode_open 8: anyone may ask to join.
CREATE TABLE spaces (id INTEGER PRIMARY KEY, name TEXT NOT NULL, comment TEXT NOT NULL DEFAULT '',
  mode_open INTEGER NOT NULL DEFAULT 8, owner_id INTEGER NOT NULL REFERENCES users(id));
CREATE TABLE space_members (space_id INTEGER NOT NULL REFERENCES spaces(id), user_id INTEGER NOT NULL REFERENCES users(id),
  PRIMARY KEY (space_id, user_id));
-- valid_until: seconds since 1970; 0 never ends.
CREATE TABLE teacher_invitations (code TEXT PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id),
  valid_until INTEGER NOT NULL DEFAULT 0);
-- What the search finds: talent-show items, class moments (content is the post's JSON, content_text its
-- searchable text) and blogs; del 1 marks a deleted item. A talent item shown in a class's feed has the
-- class, its record type and its work's JSON in content (empty: search only).
CREATE TABLE talent (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), title TEXT NOT NULL,
  create_time TEXT NOT NULL, del INTEGER NOT NULL DEFAULT 0, class_id INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL DEFAULT 104, content TEXT NOT NULL DEFAULT '', star INTEGER NOT NULL DEFAULT 0,
  cnt_comment INTEGER NOT NULL DEFAULT 0, proxy_user_id INTEGER NOT NULL DEFAULT 0,
  is_award INTEGER NOT NULL DEFAULT 0);
-- The red flowers given for talent works, one a giver and work; an award follows its flower.
CREATE TABLE talent_flowers (work_id INTEGER NOT NULL REFERENCES talent(id), giver_id INTEGER NOT NULL,
  PRIMARY KEY (work_id, giver_id));
-- Check-ins of the check-in app shown in a class's feed: stype 10 a task, 20 a pupil's work; content is
-- the JSON array of the work's parts, cover the task's cover picture object. Their comments and likes.
CREATE TABLE checkins (id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES classes(id),
  user_id INTEGER NOT NULL REFERENCES users(id), stype INTEGER NOT NULL, q_name TEXT NOT NULL,
  t_id INTEGER NOT NULL DEFAULT 0, tw_id INTEGER NOT NULL DEFAULT 0, t_no INTEGER NOT NULL DEFAULT 0,
  cnt_topic INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL DEFAULT '[]', cover TEXT NOT NULL DEFAULT '',
  in_time TEXT NOT NULL);
CREATE TABLE checkin_comments (id INTEGER PRIMARY KEY, checkin_id INTEGER NOT NULL REFERENCES checkins(id),
  user_id INTEGER NOT NULL REFERENCES users(id), to_user_id INTEGER NOT NULL DEFAULT 0, cont TEXT NOT NULL,
  in_time TEXT NOT NULL);
-- Foreign-teacher lessons: the service's student of each platform user (made at the first sign-in), its
-- courses, lessons, teachers, orders and classes (times in seconds since 1970), and its error texts.
CREATE TABLE ft_students (user_id INTEGER PRIMARY KEY REFERENCES users(id), fb_user_id INTEGER NOT NULL UNIQUE,
  trial INTEGER NOT NULL DEFAULT 1, home_page TEXT NOT NULL DEFAULT '', test_page TEXT NOT NULL DEFAULT '');
CREATE TABLE ft_courses (id INTEGER PRIMARY KEY, zo_id INTEGER NOT NULL UNIQUE, name TEXT NOT NULL,
  en_name TEXT NOT NULL DEFAULT '', cover_url TEXT NOT NULL DEFAULT '', west_price_pre INTEGER NOT NULL DEFAULT -100,
  phi_price_pre INTEGER NOT NULL DEFAULT -100, west_price INTEGER NOT NULL DEFAULT -100,
  phi_price INTEGER NOT NULL DEFAULT -100, total_lesson INTEGER NOT NULL DEFAULT 1, duration INTEGER NOT NULL DEFAULT 25,
  suit_short TEXT NOT NULL DEFAULT '');
CREATE TABLE ft_lessons (id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES ft_courses(id),
  ord INTEGER NOT NULL, name TEXT NOT NULL, preview_url TEXT NOT NULL DEFAULT '');
CREATE TABLE ft_teachers (id INTEGER PRIMARY KEY, nickname TEXT NOT NULL, nationality TEXT NOT NULL DEFAULT '',
  teacher_type INTEGER NOT NULL DEFAULT 1, photo TEXT NOT NULL DEFAULT '', self_intro_en TEXT NOT NULL DEFAULT '',
  birthday TEXT NOT NULL DEFAULT '');
CREATE TABLE ft_orders (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  course_id INTEGER NOT NULL REFERENCES ft_courses(id), teacher_type INTEGER NOT NULL DEFAULT 1,
  zo_order_no TEXT NOT NULL DEFAULT '', paid INTEGER NOT NULL DEFAULT 0);
CREATE TABLE ft_classes (id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL REFERENCES ft_orders(id),
  teacher_id INTEGER NOT NULL REFERENCES ft_teachers(id), start_t INTEGER NOT NULL, end_t INTEGER NOT NULL,
  attendance INTEGER NOT NULL DEFAULT 1, vc_url TEXT NOT NULL DEFAULT '', started INTEGER NOT NULL DEFAULT 0);
CREATE TABLE ft_errors (code INTEGER PRIMARY KEY, msg TEXT NOT NULL);
-- A teacher's notes on a held class: the overall feedback and the pronunciation and grammar entries as JSON
-- arrays (their picture addresses may start with "{base}").
CREATE TABLE ft_notes (id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES ft_classes(id) ON DELETE CASCADE,
  teacher_id INTEGER NOT NULL REFERENCES ft_teachers(id), overall_feedback TEXT NOT NULL DEFAULT '',
  pronunciation TEXT NOT NULL DEFAULT '[]', grammar TEXT NOT NULL DEFAULT '[]');
-- A teacher's level assessments of a platform user: the level, the total and five scored areas with the
-- teacher's words, and the remarks.
CREATE TABLE ft_assessments (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  teacher_id INTEGER NOT NULL REFERENCES ft_teachers(id), create_time TEXT NOT NULL, level INTEGER NOT NULL,
  total INTEGER NOT NULL, comprehension INTEGER NOT NULL DEFAULT 0, pronunciation INTEGER NOT NULL DEFAULT 0,
  vocabulary INTEGER NOT NULL DEFAULT 0, grammar INTEGER NOT NULL DEFAULT 0, fluency INTEGER NOT NULL DEFAULT 0,
  comprehension_desc TEXT NOT NULL DEFAULT '', pronunciation_desc TEXT NOT NULL DEFAULT '',
  vocabulary_desc TEXT NOT NULL DEFAULT '', grammar_desc TEXT NOT NULL DEFAULT '',
  fluency_desc TEXT NOT NULL DEFAULT '', good_points TEXT NOT NULL DEFAULT '',
  need_to_improve TEXT NOT NULL DEFAULT '', progress_plan TEXT NOT NULL DEFAULT '');
CREATE TABLE checkin_likes (checkin_id INTEGER NOT NULL REFERENCES checkins(id),
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (checkin_id, user_id));
-- Works handed in to campaigns by pupils of a class, shown in the class's feed: content is the work's JSON
-- ("name", "main", "attachment"), finished 1 once the campaign is over; del 1 marks a deleted work.
-- Campaigns of the campaign app: the creator and the scope (a class, a school, an area of the schools or, all
-- three 0, everybody); group_mode 100 or more lets the creator and the scope's managers pin works. content is
-- the campaign's content JSON ("summary", "poster", "list"); begin_time and end_time in seconds since 1970;
-- deleted 1 once its creator or a manager cancelled it; recommended 1 lists it among the recommended ones;
-- is_open 1 shows each viewer only the own works, 2 does so until end_time (the creator and the scope's
-- managers always see all of them).
CREATE TABLE campaigns (id INTEGER PRIMARY KEY, name TEXT NOT NULL, creator_id INTEGER NOT NULL REFERENCES users(id),
  school_id INTEGER NOT NULL DEFAULT 0, class_id INTEGER NOT NULL DEFAULT 0, group_mode INTEGER NOT NULL DEFAULT 0,
  area_id INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL DEFAULT '{}', publish_user TEXT NOT NULL DEFAULT '',
  begin_time INTEGER NOT NULL DEFAULT 0, end_time INTEGER NOT NULL DEFAULT 0, join_role INTEGER NOT NULL DEFAULT 1,
  works_type INTEGER NOT NULL DEFAULT 7, deleted INTEGER NOT NULL DEFAULT 0, recommended INTEGER NOT NULL DEFAULT 0,
  is_open INTEGER NOT NULL DEFAULT 0);
CREATE TABLE campaign_works (id INTEGER PRIMARY KEY, campaign_id INTEGER NOT NULL REFERENCES campaigns(id), campaign_name TEXT NOT NULL,
  class_id INTEGER NOT NULL REFERENCES classes(id), user_id INTEGER NOT NULL REFERENCES users(id),
  content TEXT NOT NULL, submit_time TEXT NOT NULL, finished INTEGER NOT NULL DEFAULT 0,
  likes INTEGER NOT NULL DEFAULT 0, cnt_comment INTEGER NOT NULL DEFAULT 0, del INTEGER NOT NULL DEFAULT 0,
  is_recommend INTEGER NOT NULL DEFAULT 0, award_type INTEGER NOT NULL DEFAULT 0, proxy_id INTEGER NOT NULL DEFAULT 0,
  instructor TEXT NOT NULL DEFAULT '');
-- The participation-details tasks of campaigns, one per call without a task: polls counts the later calls.
CREATE TABLE campaign_stat_tasks (id INTEGER PRIMARY KEY, campaign_id INTEGER NOT NULL REFERENCES campaigns(id),
  user_id INTEGER NOT NULL REFERENCES users(id), polls INTEGER NOT NULL DEFAULT 0);
-- The red flowers given to campaign works: one per giver and work; awarded 1 once the award followed the gift.
CREATE TABLE campaign_work_flowers (work_id INTEGER NOT NULL REFERENCES campaign_works(id),
  giver_id INTEGER NOT NULL REFERENCES users(id), awarded INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (work_id, giver_id));
-- Campaign templates: categories (parent_id 0 for a top-level one) and ready-made campaigns filed under a
-- category and optionally a subcategory; content is the campaign's content JSON; in_time in seconds since
-- 1970. A view (kind 1) or a use (kind 2) counts once per user and template.
CREATE TABLE campaign_template_categories (id INTEGER PRIMARY KEY, name TEXT NOT NULL,
  parent_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE campaign_templates (id INTEGER PRIMARY KEY, name TEXT NOT NULL,
  category_id INTEGER NOT NULL REFERENCES campaign_template_categories(id),
  subcategory_id INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL DEFAULT '{}',
  join_role INTEGER NOT NULL DEFAULT 1, works_type INTEGER NOT NULL DEFAULT 2, in_time INTEGER NOT NULL DEFAULT 0,
  cnt_view INTEGER NOT NULL DEFAULT 0, cnt_use INTEGER NOT NULL DEFAULT 0);
-- Ready-made campaign covers: a category's name and its pictures' references separated by "|".
CREATE TABLE campaign_covers (id INTEGER PRIMARY KEY, type TEXT NOT NULL, files TEXT NOT NULL);
CREATE TABLE campaign_template_counts (user_id INTEGER NOT NULL REFERENCES users(id),
  template_id INTEGER NOT NULL REFERENCES campaign_templates(id), kind INTEGER NOT NULL,
  PRIMARY KEY (user_id, template_id, kind));
-- The campaign app's action log: action 5 online time (seconds), 6 leaving.
CREATE TABLE campaign_action_log (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  sub_id INTEGER NOT NULL, res_id TEXT NOT NULL, action INTEGER NOT NULL, online_time INTEGER NOT NULL);
CREATE TABLE classroom_content (id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES classes(id),
  publisher_uid INTEGER NOT NULL REFERENCES users(id), content TEXT NOT NULL, content_text TEXT NOT NULL,
  type INTEGER NOT NULL DEFAULT 0, thumb_num INTEGER NOT NULL DEFAULT 0, comment_num INTEGER NOT NULL DEFAULT 0,
  create_time TEXT NOT NULL, del INTEGER NOT NULL DEFAULT 0);
-- The blog app's blogs: tag holds the status bits (1 public, 2 private, 4 comments closed, 8 recommended,
-- 16 deleted by a manager, 32 sharing closed, 64 written by staff); cover is the cover picture's reference,
-- content the body's JSON, in_time seconds since 1970. Follows of writers, collections and views.
CREATE TABLE blog (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), title TEXT NOT NULL,
  summary TEXT NOT NULL, create_time TEXT NOT NULL, is_private INTEGER NOT NULL DEFAULT 0,
  del INTEGER NOT NULL DEFAULT 0, tag INTEGER NOT NULL DEFAULT 1, cover TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '', in_time INTEGER NOT NULL DEFAULT 0, class_id INTEGER NOT NULL DEFAULT 0,
  school_id INTEGER NOT NULL DEFAULT 0, area INTEGER NOT NULL DEFAULT 0, grade_id INTEGER NOT NULL DEFAULT 0,
  cnt_view INTEGER NOT NULL DEFAULT 0, is_award INTEGER NOT NULL DEFAULT 0);
CREATE TABLE blog_follows (user_id INTEGER NOT NULL REFERENCES users(id),
  writer_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (user_id, writer_id));
CREATE TABLE blog_collects (blog_id INTEGER NOT NULL REFERENCES blog(id),
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (blog_id, user_id));
CREATE TABLE blog_views (blog_id INTEGER NOT NULL REFERENCES blog(id), user_id INTEGER NOT NULL REFERENCES users(id));
-- The reading club's reading blogs, each about one book (book_id, book_name); tag as for blogs, with 256
-- recommended by a tutor.
CREATE TABLE reading_blog (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  book_id INTEGER NOT NULL, book_name TEXT NOT NULL, title TEXT NOT NULL, summary TEXT NOT NULL,
  del INTEGER NOT NULL DEFAULT 0, tag INTEGER NOT NULL DEFAULT 1, cover TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '', in_time INTEGER NOT NULL DEFAULT 0, class_id INTEGER NOT NULL DEFAULT 0,
  school_id INTEGER NOT NULL DEFAULT 0, area INTEGER NOT NULL DEFAULT 0, grade_id INTEGER NOT NULL DEFAULT 0,
  cnt_view INTEGER NOT NULL DEFAULT 0, is_award INTEGER NOT NULL DEFAULT 0);
CREATE TABLE reading_blog_collects (blog_id INTEGER NOT NULL REFERENCES reading_blog(id),
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (blog_id, user_id));
-- School notices: status bit 1 deleted; limittype bit 1 receivers confirm, bit 2 comments allowed; type 2
-- the message centre's kind. The content is the text the client shows (a {"list": [...]} document).
CREATE TABLE notices (id TEXT PRIMARY KEY, title TEXT NOT NULL, pubtime INTEGER NOT NULL,
  creator_id INTEGER NOT NULL REFERENCES users(id), content TEXT NOT NULL, limittype INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL DEFAULT 0, status INTEGER NOT NULL DEFAULT 0);
CREATE TABLE notice_receivers (notice_id TEXT NOT NULL REFERENCES notices(id), user_id INTEGER NOT NULL,
  read INTEGER NOT NULL DEFAULT 0, confirmed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (notice_id, user_id));
-- The message centre's messages, each for its one receiver: kind 1 system messages, 2 comments, 4 likes,
-- 8 prizes. "sub_id" is JSON text naming the content ("content_id", "comment_id", "comment_id_self") or an
-- app link ("app_link").
CREATE TABLE msgcenter_messages (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  msg_type INTEGER NOT NULL, msg_time INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '',
  app_id INTEGER NOT NULL DEFAULT 0, sub_id TEXT NOT NULL DEFAULT '', from_user INTEGER NOT NULL DEFAULT 0);
-- The newest message time of each kind a user has listed; newer messages are unread.
CREATE TABLE msgcenter_reads (user_id INTEGER NOT NULL REFERENCES users(id), msg_type INTEGER NOT NULL,
  last_read_time INTEGER NOT NULL, PRIMARY KEY (user_id, msg_type));
-- The receiver scopes a notice was published to, in the order the author chose them.
CREATE TABLE notice_scopes (notice_id TEXT NOT NULL REFERENCES notices(id), position INTEGER NOT NULL,
  type INTEGER NOT NULL, scope_id INTEGER NOT NULL, role INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (notice_id, position));
-- The members of an area's education bureau (area ids of the national area list); role 1 staff, 2 heads;
-- edu_role the member's bureau role bits (0x2000 bureau master, 0x4000 party secretary, 0x8000 bureau
-- administrator, 0 an ordinary officer).
CREATE TABLE bureau_members (area_id INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
  role INTEGER NOT NULL DEFAULT 1, edu_role INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (area_id, user_id));
-- The bureau organisations a user manages, listed as his zones of form 103 under the bureau's id (a
-- doc_institutions bureau); role bits 2 owner, 4 administrator.
CREATE TABLE organisation_staff (zone_id INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
  role INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (zone_id, user_id));
-- The members of a bureau who administer one of the platform's apps for it.
CREATE TABLE bureau_app_admins (bureau_id INTEGER NOT NULL, app_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (bureau_id, app_id, user_id));
-- The resource service's textbook tree: levels 1 book versions, 2 volumes, 3 chapters, 4 sections.
CREATE TABLE textbook_nodes (id INTEGER PRIMARY KEY, course INTEGER NOT NULL, level INTEGER NOT NULL,
                             parent_id INTEGER NOT NULL, name TEXT NOT NULL, grade INTEGER NOT NULL);
-- The knowledge-point trees of the template courses: level 2 under the course (parent 0), level 3 under
-- a level 2 node.
CREATE TABLE knowpot_nodes (id INTEGER PRIMARY KEY, course INTEGER NOT NULL, level INTEGER NOT NULL,
                            parent_id INTEGER NOT NULL, name TEXT NOT NULL);
-- Notices of the older notice service: a body (text, or the topics' JSON), answer choices as the JSON
-- array the client reads, reply mode bits (1 replies, 9 visible to all), deleted by their sender.
CREATE TABLE older_notices (id TEXT PRIMARY KEY, body TEXT NOT NULL, pub_time INTEGER NOT NULL,
  publisher INTEGER NOT NULL REFERENCES users(id), tag_open INTEGER NOT NULL DEFAULT 0,
  recv_range INTEGER NOT NULL DEFAULT 0, ack_items TEXT NOT NULL DEFAULT '[]', tag_filter INTEGER NOT NULL DEFAULT 6,
  sms_text TEXT NOT NULL DEFAULT '', status INTEGER NOT NULL DEFAULT 200, deleted INTEGER NOT NULL DEFAULT 0);
CREATE TABLE older_notice_receivers (notice_id TEXT NOT NULL REFERENCES older_notices(id),
  user_id INTEGER NOT NULL, zone_id INTEGER NOT NULL, read_time INTEGER NOT NULL DEFAULT 0,
  ack_value INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (notice_id, user_id, zone_id));
CREATE TABLE older_notice_replies (id INTEGER PRIMARY KEY, notice_id TEXT NOT NULL REFERENCES older_notices(id),
  reply_user INTEGER NOT NULL, session_user INTEGER NOT NULL DEFAULT 0, body TEXT NOT NULL,
  reply_tm INTEGER NOT NULL);
-- Surveys of the first design: times in local-time seconds as the service sends them; tag_open 1 results
-- for the publisher only, 2 for those who answered, 3 for everyone; recv_range 100 sent to areas; detail
-- the JSON array of questions; description the rich-text markup. A receiver per user and receiving zone,
-- with his answers (the "detail" array he submitted) once submitted.
CREATE TABLE older_surveys (id TEXT PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL DEFAULT '',
  pub_time INTEGER NOT NULL, expire_time INTEGER NOT NULL, publisher INTEGER NOT NULL REFERENCES users(id),
  tag_open INTEGER NOT NULL DEFAULT 3, recv_range INTEGER NOT NULL DEFAULT 0, tag_filter INTEGER NOT NULL DEFAULT 6,
  detail TEXT NOT NULL DEFAULT '[]', deleted INTEGER NOT NULL DEFAULT 0, recv_to TEXT NOT NULL DEFAULT '');
CREATE TABLE older_survey_receivers (survey_id TEXT NOT NULL REFERENCES older_surveys(id),
  user_id INTEGER NOT NULL REFERENCES users(id), zone_id INTEGER NOT NULL, submit_time INTEGER NOT NULL DEFAULT 0,
  answers TEXT NOT NULL DEFAULT '', PRIMARY KEY (survey_id, user_id, zone_id));
-- First-design homework ("/hw2/"): times in local-time seconds as the service sends them; tag_behf 1 parents
-- confirm, 8 pupils hand in, 0x40 urgent; items the JSON array of its items. A receiver per pupil and
-- class, with the times the pupil read, handed in and had it confirmed, and the answers handed in (the
-- JSON array "item_array" of the hand-in).
CREATE TABLE hw2_homework (id TEXT PRIMARY KEY, name TEXT NOT NULL, publisher INTEGER NOT NULL REFERENCES users(id),
  course INTEGER NOT NULL DEFAULT 0, tag_behf INTEGER NOT NULL DEFAULT 0, in_time INTEGER NOT NULL,
  start_time INTEGER NOT NULL DEFAULT 0, expire_time INTEGER NOT NULL DEFAULT 0, items TEXT NOT NULL DEFAULT '[]',
  tag_comment INTEGER NOT NULL DEFAULT 2);
CREATE TABLE hw2_receivers (hw_id TEXT NOT NULL REFERENCES hw2_homework(id), class_id INTEGER NOT NULL,
  stu_id INTEGER NOT NULL REFERENCES users(id), time_read INTEGER NOT NULL DEFAULT 0,
  time_submit INTEGER NOT NULL DEFAULT 0, time_approve INTEGER NOT NULL DEFAULT 0,
  answers TEXT NOT NULL DEFAULT '[]', PRIMARY KEY (hw_id, class_id, stu_id));
-- The pupils the sender gave a red flower for a homework, recorded class by class: one each.
CREATE TABLE hw2_redflowers (hw_id TEXT NOT NULL REFERENCES hw2_homework(id), class_id INTEGER NOT NULL,
  stu_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (hw_id, stu_id));
-- The sender's reminders about a first-design homework, one row per class and reminder (kind: tag_notify).
CREATE TABLE hw2_reminders (id INTEGER PRIMARY KEY, hw_id TEXT NOT NULL REFERENCES hw2_homework(id),
  class_id INTEGER NOT NULL, sender INTEGER NOT NULL REFERENCES users(id), kind INTEGER NOT NULL,
  sent_at INTEGER NOT NULL);
-- The wrong-question book of the first-design homework: one row per pupil and item he answered (result_state 1
-- right, 2 wrong, 3 undecided), with his mastery (1 to 5), his note and the local day (yyyymmdd) he answered it;
-- the rows stay when the homework is cancelled, and a book lists only items still found in a homework.
CREATE TABLE hw2_wrong_items (stu_id INTEGER NOT NULL REFERENCES users(id), class_id INTEGER NOT NULL,
  hw_id TEXT NOT NULL, item_md5 TEXT NOT NULL, answer_body TEXT NOT NULL DEFAULT '',
  result_state INTEGER NOT NULL DEFAULT 2, master_state INTEGER NOT NULL DEFAULT 1, note TEXT NOT NULL DEFAULT '',
  answer_day INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (stu_id, hw_id, item_md5));
-- Comments on a first-design homework: who wrote it, whose conversation it belongs to (session_user), when;
-- tag_comment of the homework: 0 only its sender writes, 3 others write but reply to nobody, else all.
CREATE TABLE hw2_replies (id INTEGER PRIMARY KEY, hw_id TEXT NOT NULL REFERENCES hw2_homework(id),
  user_id INTEGER NOT NULL REFERENCES users(id), session_user INTEGER NOT NULL, body TEXT NOT NULL,
  reply_tm INTEGER NOT NULL);
-- The goods of a first-design homework: one per user.
CREATE TABLE hw2_goods (hw_id TEXT NOT NULL REFERENCES hw2_homework(id), user_id INTEGER NOT NULL REFERENCES users(id),
  PRIMARY KEY (hw_id, user_id));
-- The pupils of a class whose parents receive homework by text message.
CREATE TABLE hw2_textsms (zone_id INTEGER NOT NULL REFERENCES classes(id), user_id INTEGER NOT NULL REFERENCES users(id),
  PRIMARY KEY (zone_id, user_id));
-- The first evaluation design. eval_items: the six quality items. eval_questions and eval_options: the templates,
-- school_id 0 the platform's default that a school's first read of a grade copies (eval_school_templates marks
-- the grades a school keeps its own of); removed 1 once the school's administrator removed the question.
CREATE TABLE eval_items (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE eval_questions (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL, grade INTEGER NOT NULL,
  item_id INTEGER NOT NULL, no INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL, removed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE eval_options (id INTEGER PRIMARY KEY, question_id INTEGER NOT NULL REFERENCES eval_questions(id),
  no TEXT NOT NULL, content TEXT NOT NULL, score INTEGER NOT NULL);
CREATE TABLE eval_school_templates (school_id INTEGER NOT NULL, grade INTEGER NOT NULL, PRIMARY KEY (school_id, grade));
-- The grades a school's administrator edits templates of, and how often the school evaluates: frequency 1
-- each month, 2 every two months, 3 each semester.
CREATE TABLE eval_school_grades (school_id INTEGER NOT NULL, grade INTEGER NOT NULL, name TEXT NOT NULL,
  PRIMARY KEY (school_id, grade));
CREATE TABLE eval_school_modes (school_id INTEGER PRIMARY KEY, frequency INTEGER NOT NULL, section INTEGER NOT NULL);
-- A school's current period: date its first day as the service writes it, is_begin 1 once it has begun,
-- left_days until then.
CREATE TABLE eval_periods (school_id INTEGER PRIMARY KEY, year INTEGER NOT NULL, month INTEGER NOT NULL,
  date TEXT NOT NULL, is_begin INTEGER NOT NULL, left_days INTEGER NOT NULL DEFAULT 0);
-- One evaluation of a pupil by a valuator in a role (1 himself, 2 a parent, 3 a teacher) and period, with
-- its remark; its answers carry the score of the option chosen.
CREATE TABLE eval_evaluations (id INTEGER PRIMARY KEY, student_id INTEGER NOT NULL REFERENCES users(id),
  valuator_id INTEGER NOT NULL REFERENCES users(id), role INTEGER NOT NULL, year INTEGER NOT NULL,
  month INTEGER NOT NULL, grade INTEGER NOT NULL, remark TEXT NOT NULL);
CREATE TABLE eval_answers (evaluation_id INTEGER NOT NULL REFERENCES eval_evaluations(id),
  item_id INTEGER NOT NULL, question_id INTEGER NOT NULL, option_id INTEGER NOT NULL, score INTEGER NOT NULL);
-- The second evaluation design. eval2_titles: a school's titles per grade and evaluating role (2 the parents'
-- template, 3 the teachers'), each in a title group type_id; eval2_questions and eval2_items: their questions and
-- scored options (the titles of school 0 are the standard set a reset copies). eval2_config: the school's current
-- month (yyyymm) and whether past months may still be done late by the pupil, his parents or his teachers;
-- eval2_months: the school's evaluation months.
CREATE TABLE eval2_titles (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL, grade INTEGER NOT NULL,
  role INTEGER NOT NULL, type_id INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL);
CREATE TABLE eval2_questions (id INTEGER PRIMARY KEY, title_id INTEGER NOT NULL REFERENCES eval2_titles(id),
  no INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL);
CREATE TABLE eval2_items (id INTEGER PRIMARY KEY, question_id INTEGER NOT NULL REFERENCES eval2_questions(id),
  content TEXT NOT NULL, score INTEGER NOT NULL);
CREATE TABLE eval2_config (school_id INTEGER PRIMARY KEY, current INTEGER NOT NULL,
  can_stu_editcomment INTEGER NOT NULL DEFAULT 0, can_par_invalid INTEGER NOT NULL DEFAULT 0,
  can_tec_invalid INTEGER NOT NULL DEFAULT 0);
CREATE TABLE eval2_months (school_id INTEGER NOT NULL, version INTEGER NOT NULL, PRIMARY KEY (school_id, version));
-- One answer of a pupil's evaluation of a month by an appraiser (the pupil himself, a parent or a teacher) on
-- the template of a role, with the score of the option chosen (item_id -1: left open, 0 points).
CREATE TABLE eval2_answers (student_id INTEGER NOT NULL REFERENCES users(id),
  appraiser_id INTEGER NOT NULL REFERENCES users(id), role INTEGER NOT NULL, version INTEGER NOT NULL,
  question_id INTEGER NOT NULL REFERENCES eval2_questions(id), item_id INTEGER NOT NULL, score INTEGER NOT NULL,
  PRIMARY KEY (student_id, appraiser_id, role, version, question_id));
-- A comment on a pupil for a month: role 0 the pupil's own (from_user the pupil), 2 a parent's, 3 a teacher's.
CREATE TABLE eval2_comments (id INTEGER PRIMARY KEY, student_id INTEGER NOT NULL REFERENCES users(id),
  from_user INTEGER NOT NULL REFERENCES users(id), role INTEGER NOT NULL, version INTEGER NOT NULL,
  content TEXT NOT NULL);
-- The groups the second design's titles fall in (type_id of eval2_titles), and a pupil's exam records of the
-- score service with their levels ("A" to "D").
CREATE TABLE eval2_title_groups (type_id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE eval2_exam_records (id INTEGER PRIMARY KEY, student_id INTEGER NOT NULL REFERENCES users(id),
  exam_name TEXT NOT NULL, exam_level TEXT NOT NULL);
-- A school's terms (type 1 autumn, 2 spring; begin and end as yyyymm), and the score service's exam scores of a
-- pupil by subject within the course step (yyyymm) of a term, with the service's subjects.
CREATE TABLE eval2_terms (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL, title TEXT NOT NULL,
  type INTEGER NOT NULL, begin INTEGER NOT NULL, end INTEGER NOT NULL);
CREATE TABLE eval2_exam_scores (exam_id INTEGER NOT NULL, student_id INTEGER NOT NULL REFERENCES users(id),
  exam_name TEXT NOT NULL, course_step INTEGER NOT NULL, subject_id INTEGER NOT NULL, exam_score REAL NOT NULL,
  exam_level TEXT NOT NULL DEFAULT '', PRIMARY KEY (exam_id, student_id, subject_id));
CREATE TABLE eval2_subjects (subject_id INTEGER PRIMARY KEY, subject_name TEXT NOT NULL);
-- The months of the year (1 to 12) in which a school's parents (role 2) and teachers (role 3) evaluate.
CREATE TABLE eval2_role_months (school_id INTEGER NOT NULL, role INTEGER NOT NULL, month INTEGER NOT NULL,
  PRIMARY KEY (school_id, role, month));
-- The collection service: values (a work's content JSON) stored per app and key by their owner.
CREATE TABLE collections (id INTEGER PRIMARY KEY, app_id INTEGER NOT NULL, key TEXT NOT NULL,
  owner_id INTEGER NOT NULL, zone_id INTEGER NOT NULL DEFAULT 0, value TEXT NOT NULL);
-- The gifts of the live rooms: price in coins, the picture and animation shown, and how it is displayed.
CREATE TABLE gifts (id INTEGER PRIMARY KEY, name TEXT NOT NULL, price INTEGER NOT NULL, img TEXT NOT NULL,
  gif TEXT NOT NULL, display TEXT NOT NULL);
-- A gift ordered in a live room: state 0 ordered, 1 paid from the buyer's gold coins, 2 given to receiver.
CREATE TABLE gift_orders (order_no TEXT PRIMARY KEY, user_id INTEGER NOT NULL, gift_id INTEGER NOT NULL,
  quantity INTEGER NOT NULL, amount INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 0,
  receiver INTEGER NOT NULL DEFAULT 0);
-- The homework service: hw_type 1 notice to 6 flip class; state 200 published, -1 a draft; items the
-- homework's item list as its author sent it (a JSON array text); times as the author's form wrote them.
CREATE TABLE homework (id INTEGER PRIMARY KEY, owner_id INTEGER NOT NULL REFERENCES users(id),
  hw_type INTEGER NOT NULL, name TEXT NOT NULL, submit_type INTEGER NOT NULL DEFAULT 0,
  tag_behf INTEGER NOT NULL DEFAULT 33, state INTEGER NOT NULL DEFAULT 200, items TEXT NOT NULL DEFAULT '[]',
  start_time TEXT NOT NULL DEFAULT '', expire_time TEXT NOT NULL DEFAULT '', edit_count INTEGER NOT NULL DEFAULT 0);
CREATE TABLE homework_classes (homework_id INTEGER NOT NULL REFERENCES homework(id), class_id INTEGER NOT NULL,
  PRIMARY KEY (homework_id, class_id));
-- A pupil's answers (the JSON array text submitted), the latest submission kept; submitted in seconds.
CREATE TABLE homework_answers (homework_id INTEGER NOT NULL REFERENCES homework(id), user_id INTEGER NOT NULL,
  class_id INTEGER NOT NULL, answers TEXT NOT NULL, submitted INTEGER NOT NULL, PRIMARY KEY (homework_id, user_id));
-- How much of a micro-lesson a pupil watched, in hundredths of a percent.
CREATE TABLE homework_progress (homework_id INTEGER NOT NULL REFERENCES homework(id), user_id INTEGER NOT NULL,
  class_id INTEGER NOT NULL, hundredths INTEGER NOT NULL, PRIMARY KEY (homework_id, user_id));
-- When a pupil first opened a homework, in seconds: the first readers are the earliest. Who got a
-- homework's red flower, and the correct rate (percent) and wrong answers of a checked homework per pupil.
CREATE TABLE homework_reads (homework_id INTEGER NOT NULL REFERENCES homework(id), user_id INTEGER NOT NULL,
  class_id INTEGER NOT NULL, opened INTEGER NOT NULL, PRIMARY KEY (homework_id, user_id));
CREATE TABLE homework_flowers (homework_id INTEGER NOT NULL REFERENCES homework(id), user_id INTEGER NOT NULL,
  PRIMARY KEY (homework_id, user_id));
CREATE TABLE homework_results (homework_id INTEGER NOT NULL REFERENCES homework(id), user_id INTEGER NOT NULL,
  rate INTEGER NOT NULL, wrong INTEGER NOT NULL, PRIMARY KEY (homework_id, user_id));
-- Chat messages: a one-to-one session "a-b" (smaller id first) or a class's group session "z"; the server's
-- ids page a session; a client's cb id is kept once per session.
CREATE TABLE chats (id INTEGER PRIMARY KEY AUTOINCREMENT, session_id TEXT NOT NULL, zone_id INTEGER NOT NULL DEFAULT 0,
  from_id INTEGER NOT NULL REFERENCES users(id), to_id INTEGER NOT NULL DEFAULT 0, ts INTEGER NOT NULL,
  cb_id TEXT NOT NULL, body TEXT NOT NULL, UNIQUE (session_id, cb_id));
CREATE INDEX chats_session ON chats(session_id, id);
-- How far each user has read a session, in ms.
CREATE TABLE chat_reads (user_id INTEGER NOT NULL REFERENCES users(id), session_id TEXT NOT NULL,
  last_read INTEGER NOT NULL, PRIMARY KEY (user_id, session_id));
-- A pupil's exam results as the score query lists them, newest first by id; subjects: a JSON object text
-- of the subject values (scores as numbers, grades as texts); resc: the total as a decimal text.
CREATE TABLE exam_scores (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  grade INTEGER NOT NULL, exam_no TEXT NOT NULL, resc TEXT NOT NULL, xnmc TEXT NOT NULL, subjects TEXT NOT NULL);
-- The score service's subjects and exam kinds of a school (state 1: retired), its exams per class (subject_id 0:
-- over several subjects; exam_date "YYYY-MM-DD"), each pupil's result and, for exams over several subjects, his
-- result per subject, and the teachers' saved band settings.
CREATE TABLE score_subjects (school_id INTEGER NOT NULL REFERENCES schools(id), subject_id INTEGER NOT NULL,
  name TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE score_exam_types (school_id INTEGER NOT NULL REFERENCES schools(id), exam_type_id INTEGER NOT NULL,
  name TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE score_exams (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id),
  class_id INTEGER NOT NULL REFERENCES classes(id), exam_type_id INTEGER NOT NULL, subject_id INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL, grade_name TEXT NOT NULL, exam_date TEXT NOT NULL, subject_count INTEGER NOT NULL,
  students_count INTEGER NOT NULL, pass_percent REAL NOT NULL, publish_order INTEGER NOT NULL DEFAULT 0,
  class_high REAL NOT NULL, class_avg REAL NOT NULL, grade_high REAL NOT NULL, grade_avg REAL NOT NULL,
  state INTEGER NOT NULL DEFAULT 1, creator INTEGER NOT NULL DEFAULT 0, editor INTEGER NOT NULL DEFAULT 0);
CREATE TABLE score_results (exam_id INTEGER NOT NULL REFERENCES score_exams(id),
  student_id INTEGER NOT NULL REFERENCES users(id), score REAL NOT NULL, class_rank INTEGER NOT NULL,
  grade_rank INTEGER NOT NULL);
CREATE TABLE score_subject_results (exam_id INTEGER NOT NULL REFERENCES score_exams(id),
  student_id INTEGER NOT NULL REFERENCES users(id), subject_id INTEGER NOT NULL, score REAL NOT NULL,
  class_rank INTEGER NOT NULL, grade_rank INTEGER NOT NULL);
CREATE TABLE score_band_records (teacher_id INTEGER NOT NULL REFERENCES users(id), exam_id INTEGER NOT NULL,
  subject_id INTEGER NOT NULL, detail TEXT NOT NULL);
-- The score upload's check (kind 13) and save (14) jobs: whose upload of which class's exam, the check a
-- save follows, whether the check found errors, and the progress reply's "data" (a JSON text).
CREATE TABLE score_jobs (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
  class_id INTEGER NOT NULL, exam_id INTEGER NOT NULL, file TEXT NOT NULL, check_job INTEGER NOT NULL DEFAULT 0,
  faults INTEGER NOT NULL DEFAULT 0, data TEXT NOT NULL);
-- The question bank's catalogue as its requests answer it: one row per request path and the ids it names
-- ("2", "2/11", ... in the order of the path's fields; "" for the stages); data: the reply's "data" array.
CREATE TABLE question_bank (path TEXT NOT NULL, parent TEXT NOT NULL, data TEXT NOT NULL, PRIMARY KEY (path, parent));
-- Official documents: the institutions that send and receive them (type 1 a bureau, whose id is its area's and
-- whose users are its bureau_members; 2 a school; 3 an institution group under a bureau), the documents
-- (content: the client's JSON text), the institutions each was sent to (signer: the user who signed for the
-- institution, 0 not yet) and the users an institution passed it on to (signer: the reader once read).
CREATE TABLE doc_institutions (id INTEGER PRIMARY KEY, type INTEGER NOT NULL, name TEXT NOT NULL,
  parent_id INTEGER NOT NULL DEFAULT 0, province INTEGER NOT NULL DEFAULT 0, city INTEGER NOT NULL DEFAULT 0,
  county INTEGER NOT NULL DEFAULT 0);
CREATE TABLE official_docs (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, content TEXT NOT NULL,
  src_id INTEGER NOT NULL, src_type INTEGER NOT NULL, ref_doc_id INTEGER NOT NULL DEFAULT 0,
  creator_id INTEGER NOT NULL REFERENCES users(id), create_time INTEGER NOT NULL);
CREATE TABLE official_doc_receivers (doc_id INTEGER NOT NULL REFERENCES official_docs(id), inst_id INTEGER NOT NULL,
  inst_type INTEGER NOT NULL, signer INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (doc_id, inst_id));
CREATE TABLE official_doc_readers (doc_id INTEGER NOT NULL REFERENCES official_docs(id),
  user_id INTEGER NOT NULL REFERENCES users(id), inst_id INTEGER NOT NULL, signer INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (doc_id, user_id));
-- The document administrator of an institution (inst_type as in doc_institutions), one per institution.
CREATE TABLE doc_admins (inst_id INTEGER PRIMARY KEY, inst_type INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id));
-- The custom groups of a school (inst_type 0: inst_id a school), made by its administrators, and their members.
CREATE TABLE custom_groups (id INTEGER PRIMARY KEY AUTOINCREMENT, inst_id INTEGER NOT NULL,
  inst_type INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, owner INTEGER NOT NULL REFERENCES users(id));
CREATE TABLE custom_group_members (group_id INTEGER NOT NULL REFERENCES custom_groups(id),
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (group_id, user_id));
-- The wrong-question books: a question of a class's checked homework (item the question's JSON text, age_days
-- how many days before today it was set) and every pupil's answer to it (right_answer 1 or 0; master_state of
-- a wrong answer 1 not mastered, 2 mastered as the pupil marked it; answer the chosen options' indexes).
CREATE TABLE wrong_questions (id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES classes(id),
  course INTEGER NOT NULL REFERENCES courses(id), hw_id TEXT NOT NULL, item_md5 TEXT NOT NULL,
  age_days INTEGER NOT NULL, item TEXT NOT NULL, UNIQUE (hw_id, item_md5));
CREATE TABLE wrong_answers (question_id INTEGER NOT NULL REFERENCES wrong_questions(id),
  user_id INTEGER NOT NULL REFERENCES users(id), right_answer INTEGER NOT NULL, master_state INTEGER NOT NULL DEFAULT 1,
  answer TEXT NOT NULL DEFAULT '', PRIMARY KEY (question_id, user_id));
-- The older wrong-question book: a question a pupil entered (user_id the pupil, proxy_user_id who entered it),
-- sent to a class; content the question's JSON text, in_time seconds.
CREATE TABLE older_wrong_questions (comm_id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  proxy_user_id INTEGER NOT NULL, class_id INTEGER NOT NULL, school_id INTEGER NOT NULL, course INTEGER NOT NULL,
  ext_state INTEGER NOT NULL DEFAULT 1, common_type INTEGER NOT NULL DEFAULT 0, in_time INTEGER NOT NULL,
  content TEXT NOT NULL);
-- A user's favourite among the older book's questions.
CREATE TABLE older_wrong_collections (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  comm_id INTEGER NOT NULL, UNIQUE (user_id, comm_id));
-- A comment on a question of the older book: who wrote it, to whom the question belongs (session_user), when.
CREATE TABLE older_wrong_replies (id INTEGER PRIMARY KEY, comm_id INTEGER NOT NULL, user_id INTEGER NOT NULL
  REFERENCES users(id), session_user INTEGER NOT NULL, body TEXT NOT NULL, reply_tm INTEGER NOT NULL);
-- An explanation under a question of the older book: who wrote it, its JSON body (note), tag 1 official,
-- score 0-10 once the question's owner rated it (-1 before).
CREATE TABLE older_wrong_explanations (id INTEGER PRIMARY KEY, comm_id INTEGER NOT NULL, user_id INTEGER NOT NULL
  REFERENCES users(id), note TEXT NOT NULL, tag INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT -1,
  time_in INTEGER NOT NULL);
-- Teachers' reports of wrong questions in the resource library: the resource, the question's index, the remark.
CREATE TABLE question_reports (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  res_id INTEGER NOT NULL, res_index INTEGER NOT NULL, remark TEXT NOT NULL);
-- Who got a red flower for answering one question of a homework right.
CREATE TABLE homework_item_flowers (homework_id INTEGER NOT NULL, item_id INTEGER NOT NULL, user_id INTEGER NOT NULL,
  PRIMARY KEY (homework_id, item_id, user_id));
-- The comments and likes of class moments posts (classroom_content).
CREATE TABLE classroom_comments (id INTEGER PRIMARY KEY, content_id INTEGER NOT NULL REFERENCES classroom_content(id),
  user_id INTEGER NOT NULL REFERENCES users(id), to_user_id INTEGER NOT NULL DEFAULT 0, comments TEXT NOT NULL,
  in_time TEXT NOT NULL, del INTEGER NOT NULL DEFAULT 0);
CREATE TABLE classroom_likes (content_id INTEGER NOT NULL REFERENCES classroom_content(id),
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (content_id, user_id));
-- Moments: a user's posts (sns_type bit 1 text, 2 pictures, 4 a link; content the JSON text the client reads,
-- in_time seconds), their comments (content a JSON text with "cont") and likes.
CREATE TABLE moments_posts (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  sns_type INTEGER NOT NULL, content TEXT NOT NULL, in_time INTEGER NOT NULL, del INTEGER NOT NULL DEFAULT 0);
CREATE TABLE moments_comments (id INTEGER PRIMARY KEY, post_id INTEGER NOT NULL REFERENCES moments_posts(id),
  from_user_id INTEGER NOT NULL REFERENCES users(id), to_user_id INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL,
  in_time INTEGER NOT NULL, del INTEGER NOT NULL DEFAULT 0);
CREATE TABLE moments_likes (post_id INTEGER NOT NULL REFERENCES moments_posts(id),
  user_id INTEGER NOT NULL REFERENCES users(id), in_time INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (post_id, user_id));
-- How far a user cleared his moments notices: the last comment id and like row he had then.
CREATE TABLE moments_notices_cleared (user_id INTEGER PRIMARY KEY REFERENCES users(id),
  comment_id INTEGER NOT NULL DEFAULT 0, like_row INTEGER NOT NULL DEFAULT 0);
-- A friendship one side made (an accepted request: removed 0) or ended (removed 1), and that side's star and
-- remark.
CREATE TABLE friend_links (user_id INTEGER NOT NULL REFERENCES users(id), friend_id INTEGER NOT NULL REFERENCES users(id),
  removed INTEGER NOT NULL DEFAULT 0, star INTEGER NOT NULL DEFAULT 0, remark TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (user_id, friend_id));
-- Class management: a class's number in its grade or its own name, and how join requests are admitted
-- (2 reviewed, 4 at once); a class without a row keeps its seeded name and is reviewed.
CREATE TABLE class_settings (class_id INTEGER PRIMARY KEY REFERENCES classes(id),
  class_no INTEGER NOT NULL DEFAULT 0, custom_name TEXT NOT NULL DEFAULT '', admit_mode INTEGER NOT NULL DEFAULT 2);
-- Requests to join a class; state 0 waiting. role: the applicant's (1 pupil, 3 teacher); time in seconds.
CREATE TABLE class_applications (id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES classes(id),
  user_id INTEGER NOT NULL REFERENCES users(id), role INTEGER NOT NULL, src_class_id INTEGER NOT NULL DEFAULT 0,
  time INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 0);
-- The groups (squads) a teacher keeps in a class; status 1: dismissed.
CREATE TABLE class_squads (id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES classes(id),
  teacher_id INTEGER NOT NULL REFERENCES users(id), name TEXT NOT NULL, comment TEXT NOT NULL DEFAULT '',
  status INTEGER NOT NULL DEFAULT 0);
CREATE TABLE class_squad_members (squad_id INTEGER NOT NULL REFERENCES class_squads(id),
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (squad_id, user_id));
-- Sign-ins per user and day (yyyy-mm-dd) for the sign-in statistics; first_time "hh:mm".
CREATE TABLE sign_in_days (user_id INTEGER NOT NULL REFERENCES users(id), day TEXT NOT NULL,
  count INTEGER NOT NULL DEFAULT 1, first_time TEXT NOT NULL DEFAULT '', PRIMARY KEY (user_id, day));
-- The daily sign-ins of pupils: one per pupil and local day (yyyy-mm-dd), made by the pupil or a parent
-- (signer_id) at the unix time sign_time; sign_type 1 on the day itself, 2 a missed day signed afterwards.
CREATE TABLE pupil_signs (pupil_id INTEGER NOT NULL REFERENCES users(id), signer_id INTEGER NOT NULL REFERENCES users(id),
  day TEXT NOT NULL, sign_time INTEGER NOT NULL, sign_type INTEGER NOT NULL DEFAULT 1, PRIMARY KEY (pupil_id, day));
-- Sign-in tasks: task_day signed days from first_day to last_day pay reward_number stars, once per pupil.
CREATE TABLE sign_tasks (task_id TEXT PRIMARY KEY, task_name TEXT NOT NULL, reward_name TEXT NOT NULL,
  reward_number INTEGER NOT NULL, task_day INTEGER NOT NULL, first_day TEXT NOT NULL, last_day TEXT NOT NULL);
CREATE TABLE sign_task_receipts (task_id TEXT NOT NULL REFERENCES sign_tasks(task_id),
  pupil_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (task_id, pupil_id));
-- The pinned text of a class's chat ("" when none).
CREATE TABLE chat_top (zone_id INTEGER PRIMARY KEY, top_info TEXT NOT NULL);
-- The messaging-service subscription page a user opened last (its scene) and the accounts bound to it.
CREATE TABLE wechat_offers (user_id INTEGER PRIMARY KEY REFERENCES users(id), scene INTEGER NOT NULL);
CREATE TABLE wechat_bindings (user_id INTEGER PRIMARY KEY REFERENCES users(id), open_id TEXT NOT NULL);
-- The class space: folders per class (parent 0 is the class's root) and the files in them; role is the
-- permission mask (0 the default: everybody views and downloads, teachers upload). A file's bytes are the
-- files row "<res_id>.<extension>" or the uploaded object of that name, served by id as the client's
-- download cache asks for them (without a session): only members are ever told an id.
CREATE TABLE skydrive_folders (id INTEGER PRIMARY KEY, zone_id INTEGER NOT NULL, parent_id INTEGER NOT NULL,
  name TEXT NOT NULL, user_id INTEGER NOT NULL, role INTEGER NOT NULL DEFAULT 0, in_time INTEGER NOT NULL DEFAULT 0);
CREATE TABLE skydrive_files (res_id TEXT NOT NULL, zone_id INTEGER NOT NULL, folder_id INTEGER NOT NULL,
  name TEXT NOT NULL, user_id INTEGER NOT NULL, role INTEGER NOT NULL DEFAULT 0, in_time INTEGER NOT NULL DEFAULT 0,
  downloads INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL DEFAULT '', PRIMARY KEY (zone_id, res_id));
-- Teachers a class's head teacher made its managers.
CREATE TABLE class_managers (class_id INTEGER NOT NULL REFERENCES classes(id), user_id INTEGER NOT NULL REFERENCES users(id),
  PRIMARY KEY (class_id, user_id));
-- Until when (seconds) an operator's checked SMS code lets the operator act on members.
CREATE TABLE sms_verified (user_id INTEGER PRIMARY KEY REFERENCES users(id), until INTEGER NOT NULL);
-- A teacher's role in the own school, one role bit (0x10 teacher .. 0x400 deputy head), set by its administrators.
CREATE TABLE school_roles (user_id INTEGER PRIMARY KEY REFERENCES users(id), role_bits INTEGER NOT NULL);
-- A class's daily roll: each pupil on it signs in (or is signed in by signer) at sign_time (local HH:MM:SS)
-- every day; sign type 1 is an arrival, others are not shown in the class's sign-in list.
CREATE TABLE class_sign_roll (class_id INTEGER NOT NULL REFERENCES classes(id),
  student_id INTEGER NOT NULL REFERENCES users(id), signer_id INTEGER NOT NULL REFERENCES users(id),
  sign_time TEXT NOT NULL, sign_type INTEGER NOT NULL DEFAULT 1, PRIMARY KEY (class_id, student_id, sign_type));
-- What visitors from outside a class see of its moments, as its head teacher set it (a JSON text of bools).
CREATE TABLE class_private_flags (class_id INTEGER PRIMARY KEY REFERENCES classes(id), flags TEXT NOT NULL);
-- Chat groups (zones of form 301); mode_open 8: joining needs the password. version counts member changes.
CREATE TABLE chat_groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL, comment TEXT NOT NULL DEFAULT '',
  mode_open INTEGER NOT NULL DEFAULT 4, password TEXT NOT NULL DEFAULT '', owner_id INTEGER NOT NULL REFERENCES users(id),
  version INTEGER NOT NULL DEFAULT 1);
-- role: 4 the owner, 2 a manager, 0 a member; cname the member's card name in the group.
CREATE TABLE chat_group_members (group_id INTEGER NOT NULL REFERENCES chat_groups(id),
  user_id INTEGER NOT NULL REFERENCES users(id), role INTEGER NOT NULL DEFAULT 0, cname TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (group_id, user_id));
-- Surveys of the current design: the survey object as the client reads it (without its id and counters),
-- with its author and publishing time.
CREATE TABLE questionnaires (questid TEXT PRIMARY KEY, creator INTEGER NOT NULL REFERENCES users(id),
  created INTEGER NOT NULL, body TEXT NOT NULL);
-- Who is asked to answer a survey.
CREATE TABLE questionnaire_receivers (questid TEXT NOT NULL REFERENCES questionnaires(questid),
  user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (questid, user_id));
-- The answers a respondent sent: the JSON array of answer objects, one a question, and when.
CREATE TABLE questionnaire_answers (questid TEXT NOT NULL REFERENCES questionnaires(questid),
  user_id INTEGER NOT NULL REFERENCES users(id), answers TEXT NOT NULL, submitted INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (questid, user_id));
-- Template types; parent 0 for a type, else the type a sub-type belongs to.
CREATE TABLE questionnaire_template_types (typeid INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL);
CREATE TABLE questionnaire_templates (questid TEXT PRIMARY KEY, typeid INTEGER NOT NULL
  REFERENCES questionnaire_template_types(typeid), created INTEGER NOT NULL, usecount INTEGER NOT NULL,
  readcount INTEGER NOT NULL, body TEXT NOT NULL);
-- The cover pictures a survey may take ("{base}" stands for the server's address).
CREATE TABLE questionnaire_covers (id INTEGER PRIMARY KEY, url TEXT NOT NULL);
-- Teaching resources: type a kind bit mask; state 0/200 published, 1 in audit, 2 rejected; tag_open 1 school,
-- 3 platform, 4 private, 5 province, 6 city, 7 county; content and summary are the JSON texts the client reads.
CREATE TABLE resource_templates (id INTEGER PRIMARY KEY, type INTEGER NOT NULL, course INTEGER NOT NULL DEFAULT 0,
  book_version INTEGER NOT NULL DEFAULT 0, node_vol INTEGER NOT NULL DEFAULT 0, node_unit INTEGER NOT NULL DEFAULT 0,
  node_section INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL, summary TEXT NOT NULL DEFAULT '',
  video_id TEXT NOT NULL DEFAULT '', qn_url TEXT NOT NULL DEFAULT '', res_state INTEGER NOT NULL DEFAULT 0,
  content TEXT NOT NULL DEFAULT '', problem_cnt INTEGER NOT NULL DEFAULT 0, tag_open INTEGER NOT NULL DEFAULT 3,
  state INTEGER NOT NULL DEFAULT 0, reject TEXT NOT NULL DEFAULT '', author INTEGER NOT NULL REFERENCES users(id),
  school_id INTEGER NOT NULL DEFAULT 0, province INTEGER NOT NULL DEFAULT 0, city INTEGER NOT NULL DEFAULT 0,
  county INTEGER NOT NULL DEFAULT 0, age_days INTEGER NOT NULL DEFAULT 0, revise_user_id INTEGER NOT NULL DEFAULT 0,
  cnt_revise INTEGER NOT NULL DEFAULT 0, cnt_view INTEGER NOT NULL DEFAULT 0, cnt_collect INTEGER NOT NULL DEFAULT 0,
  cnt_buy INTEGER NOT NULL DEFAULT 0, sum_score INTEGER NOT NULL DEFAULT 0, cnt_score INTEGER NOT NULL DEFAULT 0,
  is_top INTEGER NOT NULL DEFAULT 0, audit_user_id INTEGER NOT NULL DEFAULT 0,
  grade_code INTEGER NOT NULL DEFAULT 0, key_word TEXT NOT NULL DEFAULT '');
-- The first-use explanations of app screens (act 3), by app and sub id.
CREATE TABLE app_explanations (app_id INTEGER NOT NULL, sub_id INTEGER NOT NULL, text TEXT NOT NULL,
  PRIMARY KEY (app_id, sub_id));
-- A user's uses of resources: action 5 taken into their work (downloads), 4 kept as a favourite.
CREATE TABLE resource_uses (user_id INTEGER NOT NULL REFERENCES users(id), template_id INTEGER NOT NULL,
  action INTEGER NOT NULL);
-- When a user last fetched a resource's content, a view counted then (seconds since 1970).
CREATE TABLE resource_view_marks (user_id INTEGER NOT NULL REFERENCES users(id), template_id INTEGER NOT NULL,
  at INTEGER NOT NULL, PRIMARY KEY (user_id, template_id));
-- A user's score of a resource, 1 to 10, once.
CREATE TABLE resource_scores (user_id INTEGER NOT NULL REFERENCES users(id), template_id INTEGER NOT NULL,
  score INTEGER NOT NULL);
-- The reviews of a resource: who reviewed it, how many days ago, and the outcome (200 passed, 2 rejected).
CREATE TABLE resource_audits (template_id INTEGER NOT NULL, op_user INTEGER NOT NULL REFERENCES users(id),
  op_state INTEGER NOT NULL, age_days INTEGER NOT NULL DEFAULT 0);
-- Authors a reviewer keeps off the library: release_day days from the entry, 0 for good.
CREATE TABLE resource_blacklist (user_id INTEGER NOT NULL UNIQUE REFERENCES users(id),
  by_user INTEGER NOT NULL REFERENCES users(id), reason TEXT NOT NULL, release_day INTEGER NOT NULL);
-- The textbook nodes whose resources a teacher looks after (0: every node of the level above).
CREATE TABLE resource_masters (user_id INTEGER NOT NULL REFERENCES users(id), course INTEGER NOT NULL,
  version INTEGER NOT NULL DEFAULT 0, volume INTEGER NOT NULL DEFAULT 0, chapter INTEGER NOT NULL DEFAULT 0,
  section INTEGER NOT NULL DEFAULT 0);
-- The classroom logs a teacher's tools post (a "talent" each): tag is the kind bit, title the kind's JSON.
CREATE TABLE class_logs (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  class_id INTEGER NOT NULL, tag INTEGER NOT NULL, type INTEGER NOT NULL DEFAULT 0,
  proxy_user_id INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL, in_time INTEGER NOT NULL,
  del INTEGER NOT NULL DEFAULT 0);
-- The lesson statistics: one row for each action the lesson-statistics service took.
CREATE TABLE lesson_actions (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, class_id INTEGER NOT NULL,
  lesson_id TEXT NOT NULL, action_id TEXT NOT NULL, action_type INTEGER NOT NULL,
  action_subtype INTEGER NOT NULL, user_role INTEGER NOT NULL, content TEXT NOT NULL, title TEXT NOT NULL,
  start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, result_num INTEGER NOT NULL, posted_by INTEGER NOT NULL);
-- Live lessons: courses (live_type 1), meetings (2) and series (4) whose sub-lessons name their series in
-- series_id (sub_id counts from 1). live_state 1 not started, 2 on air, 3 ended. Prices in hundredths.
-- stream_video: the seeded video (hls_videos) whose stream a lesson on air plays as its live stream.
-- rec_url: a recorded broadcast's resource name (its video's id and extension), played in its window.
CREATE TABLE live_lessons (id TEXT PRIMARY KEY, live_type INTEGER NOT NULL, name TEXT NOT NULL,
  owner INTEGER NOT NULL REFERENCES users(id), teacher_name TEXT NOT NULL DEFAULT '',
  begin_t INTEGER NOT NULL, end_t INTEGER NOT NULL, live_state INTEGER NOT NULL DEFAULT 1,
  is_review INTEGER NOT NULL DEFAULT 0, live_price INTEGER NOT NULL DEFAULT 0, grade INTEGER NOT NULL DEFAULT 0,
  subject INTEGER NOT NULL DEFAULT 0, introduce TEXT NOT NULL DEFAULT '', series_id TEXT NOT NULL DEFAULT '',
  sub_id INTEGER NOT NULL DEFAULT 0, del INTEGER NOT NULL DEFAULT 0,
  stream_video TEXT NOT NULL DEFAULT '', rec_url TEXT NOT NULL DEFAULT '');
-- Who signed up for or bought a live lesson.
CREATE TABLE live_members (live_id TEXT NOT NULL REFERENCES live_lessons(id), user_id INTEGER NOT NULL,
  PRIMARY KEY (live_id, user_id));
-- The questions a host puts to a lesson's viewers: main_id 1 true or false, 2 single, 3 multiple choice,
-- 4 fill-in; choice_num the lettered options.
CREATE TABLE live_questions (id INTEGER PRIMARY KEY, live_id TEXT NOT NULL REFERENCES live_lessons(id),
  main_id INTEGER NOT NULL, choice_num INTEGER NOT NULL DEFAULT 0);
-- The channel another app lists a lesson in (the first design's embedded lists); a lesson without a row is
-- listed by the live lessons themselves (app 1068, sub-tag 0).
CREATE TABLE live_channels (live_id TEXT PRIMARY KEY REFERENCES live_lessons(id), app_id INTEGER NOT NULL,
  sub_tag INTEGER NOT NULL);
-- Where a lesson's replay starts, as its host stored it (seconds).
CREATE TABLE live_replay_pos (live_id TEXT PRIMARY KEY REFERENCES live_lessons(id), pos INTEGER NOT NULL);
-- What a published lesson's form attached ("att_tag"): its introductions and courseware, one text a kind.
CREATE TABLE live_attachments (live_id TEXT NOT NULL REFERENCES live_lessons(id), att_type INTEGER NOT NULL,
  att_value TEXT NOT NULL, PRIMARY KEY (live_id, att_type));
-- The online courses: "title" the header document's JSON text, "content" the content document's; tag bits 1
-- published, 2 waiting for audit, 4 poster, 8 recommended, 16 deleted, 32 audit failed; prices in cents.
CREATE TABLE mooc_courses (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  type INTEGER NOT NULL DEFAULT 0, tag INTEGER NOT NULL DEFAULT 0, grade_code INTEGER NOT NULL DEFAULT 0,
  title TEXT NOT NULL, content TEXT NOT NULL DEFAULT '', cost_price INTEGER NOT NULL DEFAULT 0,
  sell_price INTEGER NOT NULL DEFAULT 0, vip_price INTEGER NOT NULL DEFAULT -1, cnt_view INTEGER NOT NULL DEFAULT 0,
  in_time INTEGER NOT NULL DEFAULT 0, up_time INTEGER NOT NULL DEFAULT 0, school_id INTEGER NOT NULL DEFAULT 0,
  province INTEGER NOT NULL DEFAULT 0, city INTEGER NOT NULL DEFAULT 0, county INTEGER NOT NULL DEFAULT 0);
-- A user's playing progress of a course: the average percent and the lessons' percents ("attach").
CREATE TABLE mooc_progress (course_id INTEGER NOT NULL REFERENCES mooc_courses(id), user_id INTEGER NOT NULL,
  progress INTEGER NOT NULL, attach TEXT NOT NULL, PRIMARY KEY (course_id, user_id));
-- One row per view a player reported.
CREATE TABLE mooc_views (id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES mooc_courses(id),
  user_id INTEGER NOT NULL);
CREATE TABLE mooc_favorites (course_id INTEGER NOT NULL REFERENCES mooc_courses(id), user_id INTEGER NOT NULL,
  PRIMARY KEY (course_id, user_id));
-- The order of the order centre (pay_orders) that buys a course; paid (state 7) means bought.
CREATE TABLE mooc_orders (order_no TEXT PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES mooc_courses(id),
  user_id INTEGER NOT NULL);
-- The training directory: one row per institution, the columns the searches filter and sort by, "body" the
-- rest of its list entry as JSON text (names, pictures, tags, gifts, score totals) and "detail" what only the
-- detail adds (address, phone, opening time, "lessons_list" and "teachers"). Tag bits 1 published, 2 waiting
-- for audit, 16 deleted, 32 audit failed; "promoted" 1 listed first, 2 on the carousel.
CREATE TABLE training_units (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
  owner_id INTEGER NOT NULL DEFAULT 0, seller_id INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL DEFAULT 0,
  tag INTEGER NOT NULL DEFAULT 1, grade_code INTEGER NOT NULL DEFAULT 0, province INTEGER NOT NULL DEFAULT 0,
  city INTEGER NOT NULL DEFAULT 0, county INTEGER NOT NULL DEFAULT 0, lon REAL NOT NULL DEFAULT 0,
  lat REAL NOT NULL DEFAULT 0, name TEXT NOT NULL, star_sum INTEGER NOT NULL DEFAULT 0,
  star_cnt INTEGER NOT NULL DEFAULT 0, promoted INTEGER NOT NULL DEFAULT 0, up_time INTEGER NOT NULL DEFAULT 0,
  body TEXT NOT NULL DEFAULT '{}', detail TEXT NOT NULL DEFAULT '{}');
CREATE TABLE training_types (id INTEGER PRIMARY KEY, name TEXT NOT NULL, img TEXT NOT NULL DEFAULT '',
  w INTEGER NOT NULL DEFAULT 96, h INTEGER NOT NULL DEFAULT 96);
-- A user's roles in the directory: creator, seller and owner of institutions.
CREATE TABLE training_roles (user_id INTEGER PRIMARY KEY REFERENCES users(id), is_creater INTEGER NOT NULL DEFAULT 0,
  is_seller INTEGER NOT NULL DEFAULT 0, is_owner INTEGER NOT NULL DEFAULT 0);
-- Phone numbers left for a call back by users without a role.
CREATE TABLE training_messages (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, msg TEXT NOT NULL,
  in_time INTEGER NOT NULL DEFAULT (strftime('%s', 'now')));
-- The directory's comments on an institution (and on one of its lessons or teachers) and, with comment_id,
-- the replies to a comment; "imagelist" the picture list as JSON text. Thumbs one per user and comment.
CREATE TABLE training_comments (id INTEGER PRIMARY KEY, unit_id INTEGER NOT NULL REFERENCES training_units(id),
  lesson_id INTEGER NOT NULL DEFAULT 0, teacher_id INTEGER NOT NULL DEFAULT 0, comment_id INTEGER NOT NULL DEFAULT 0,
  user_id INTEGER NOT NULL, score_star INTEGER NOT NULL DEFAULT 0, score_effect INTEGER NOT NULL DEFAULT 0,
  score_teacher INTEGER NOT NULL DEFAULT 0, score_environment INTEGER NOT NULL DEFAULT 0,
  lesson_type INTEGER NOT NULL DEFAULT 0, progress INTEGER NOT NULL DEFAULT 0, school_id INTEGER NOT NULL DEFAULT 0,
  tag INTEGER NOT NULL DEFAULT 1, rec_time INTEGER NOT NULL DEFAULT 0, comment TEXT NOT NULL DEFAULT '',
  imagelist TEXT NOT NULL DEFAULT '');
CREATE TABLE training_thumbs (comment_id INTEGER NOT NULL REFERENCES training_comments(id), user_id INTEGER NOT NULL,
  PRIMARY KEY (comment_id, user_id));
-- Phone numbers left for a reservation; only the institution's owner reads them.
CREATE TABLE training_reservations (id INTEGER PRIMARY KEY, unit_id INTEGER NOT NULL, owner_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL, phone TEXT NOT NULL, user_name TEXT NOT NULL DEFAULT '',
  in_time INTEGER NOT NULL DEFAULT (strftime('%s', 'now')));
-- The usage log's rows: what a user saw or opened.
CREATE TABLE training_stats (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, school INTEGER NOT NULL DEFAULT 0,
  action INTEGER NOT NULL, unit INTEGER NOT NULL, lesson INTEGER NOT NULL, teacher INTEGER NOT NULL,
  extra INTEGER NOT NULL);
-- The electronic textbooks: one row per book, its list entry's facts, "title" and "content" as the client
-- reads them (JSON texts) and "chapters" the table of contents' root node; status 200 published, 1 waiting
-- for audit, 2 rejected. Favourites per user; the textbook administrators audit and edit books.
CREATE TABLE ebooks (index_id INTEGER PRIMARY KEY, stage_id INTEGER NOT NULL, subject_id INTEGER NOT NULL,
  publisher_id INTEGER NOT NULL, grade INTEGER NOT NULL, publisher_name TEXT NOT NULL, subject_name TEXT NOT NULL,
  grade_name TEXT NOT NULL, book_name TEXT NOT NULL, status INTEGER NOT NULL DEFAULT 200,
  is_voice INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '',
  chapters TEXT NOT NULL DEFAULT '');
CREATE TABLE ebook_favorites (user_id INTEGER NOT NULL REFERENCES users(id),
  index_id INTEGER NOT NULL REFERENCES ebooks(index_id), PRIMARY KEY (user_id, index_id));
CREATE TABLE ebook_admins (user_id INTEGER PRIMARY KEY REFERENCES users(id));
-- The character service of the word cards: one row per character, "pinyin" and "mp3_path" comma-separated
-- pair by pair, "words" example words separated by ";".
CREATE TABLE chinese_characters (word TEXT PRIMARY KEY, gif_path TEXT NOT NULL DEFAULT '',
  structure TEXT NOT NULL DEFAULT '', radical TEXT NOT NULL DEFAULT '', stroke_number INTEGER NOT NULL DEFAULT 0,
  pinyin TEXT NOT NULL DEFAULT '', mp3_path TEXT NOT NULL DEFAULT '', words TEXT NOT NULL DEFAULT '');
-- The teaching resources of the textbooks' chapters: each teacher's own lists (rec_type 1 the class
-- selection, 2 the favourites) as the client's JSON text; the download and favourite counts of resource
-- files; the resource centre's records of a chapter ("start_index"; "listed_with_content" 0 makes the client
-- ask for the detail); the lesson preparations of teachers and schools.
CREATE TABLE ebook_kp_lists (user_id INTEGER NOT NULL REFERENCES users(id), index_id INTEGER NOT NULL,
  rec_type INTEGER NOT NULL, content TEXT NOT NULL, PRIMARY KEY (user_id, index_id, rec_type));
CREATE TABLE ebook_res_stats (res TEXT PRIMARY KEY, downloads INTEGER NOT NULL DEFAULT 0,
  favorites INTEGER NOT NULL DEFAULT 0);
CREATE TABLE ebook_res_favorites (user_id INTEGER NOT NULL REFERENCES users(id), res TEXT NOT NULL,
  index_id INTEGER NOT NULL, PRIMARY KEY (user_id, res));
CREATE TABLE resc_resources (res_id INTEGER PRIMARY KEY, start_index INTEGER NOT NULL, author INTEGER NOT NULL,
  author_school INTEGER NOT NULL DEFAULT 0, rec_time TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '',
  is_old INTEGER NOT NULL DEFAULT 0, listed_with_content INTEGER NOT NULL DEFAULT 1,
  cnt_download INTEGER NOT NULL DEFAULT 0);
CREATE TABLE preparations (id INTEGER PRIMARY KEY, index_id INTEGER NOT NULL, teacher_id INTEGER NOT NULL DEFAULT 0,
  school_id INTEGER NOT NULL DEFAULT 0, create_date TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '');
-- The names of the school stages the textbooks' range is chosen by.
CREATE TABLE ebook_stages (stage_id INTEGER PRIMARY KEY, stage_name TEXT NOT NULL);
-- Campus cameras of a school; area_type 1 the teaching area, 2 the public area; the addresses may hold {base}.
CREATE TABLE monitor_devices (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id),
  name TEXT NOT NULL, serial TEXT NOT NULL, channel_no INTEGER NOT NULL, area_type INTEGER NOT NULL,
  sound_on INTEGER NOT NULL DEFAULT 0, address TEXT NOT NULL, hd_address TEXT NOT NULL);
-- The certification of a teacher: auth_status 1 being checked, 2 certified, 3 not accepted.
CREATE TABLE teacher_certifications (user_id INTEGER PRIMARY KEY REFERENCES users(id), auth_status INTEGER NOT NULL);
-- The live rooms' chat: a lesson's detail hands each signed-in user allowed in a lesson on air a ticket (its
-- "CID"); the chat server's central side trades it for the room's key, which lets that user into the room.
CREATE TABLE live_chat_tickets (cid INTEGER PRIMARY KEY, token TEXT NOT NULL, user_id INTEGER NOT NULL,
  live_id TEXT NOT NULL, room_key TEXT NOT NULL UNIQUE, UNIQUE (token, live_id));
-- The lottery: a lottery runs from starttime to endtime (seconds) and sells tickets for salecoins gold coins,
-- at most salenum at once (0 for the client's three); a prize of type 0 is nothing, 1 goods, 2 coins gold
-- coins, with lavenum left. A ticket with wintype 0 is not drawn; a drawn one names its prize, and its state
-- is 0 nothing to deliver, 1 goods waiting for the details, 2 done. The details of a goods prize's delivery.
CREATE TABLE lotteries (id INTEGER PRIMARY KEY, name TEXT NOT NULL, describe TEXT NOT NULL DEFAULT '',
  starttime INTEGER NOT NULL, endtime INTEGER NOT NULL, salecoins INTEGER NOT NULL DEFAULT 100,
  salenum INTEGER NOT NULL DEFAULT 0);
CREATE TABLE lottery_prizes (id INTEGER PRIMARY KEY, lottery_id INTEGER NOT NULL REFERENCES lotteries(id),
  name TEXT NOT NULL, describe TEXT NOT NULL DEFAULT '', type INTEGER NOT NULL DEFAULT 0,
  totalnum INTEGER NOT NULL DEFAULT 0, pernum INTEGER NOT NULL DEFAULT 1, lavenum INTEGER NOT NULL DEFAULT 0,
  preimage TEXT NOT NULL DEFAULT '', detimage TEXT NOT NULL DEFAULT '', coins INTEGER NOT NULL DEFAULT 0);
CREATE TABLE lottery_tickets (id INTEGER PRIMARY KEY, lottery_id INTEGER NOT NULL REFERENCES lotteries(id),
  user_id INTEGER NOT NULL REFERENCES users(id), source INTEGER NOT NULL DEFAULT 1,
  describe TEXT NOT NULL DEFAULT '', intime INTEGER NOT NULL DEFAULT 0, wintype INTEGER NOT NULL DEFAULT 0,
  drawtime INTEGER NOT NULL DEFAULT 0, prize_id INTEGER NOT NULL DEFAULT 0, state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE lottery_deliveries (ticket_id INTEGER PRIMARY KEY REFERENCES lottery_tickets(id),
  name TEXT NOT NULL, phone TEXT NOT NULL, address TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '');

-- The goods mall: channels of products, each product with SKUs whose prices come in parts per currency
-- (1 money in cents, 2 platform coins, 4 gold coins; state 1 in force), pictures (paths under the demo's
-- own address) and properties; phone-recharge products with their price parts; each user's cart lines.
CREATE TABLE mall_channels (id INTEGER PRIMARY KEY, name TEXT NOT NULL, sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE mall_products (id INTEGER PRIMARY KEY, channel_id INTEGER NOT NULL REFERENCES mall_channels(id),
  name TEXT NOT NULL, code TEXT NOT NULL DEFAULT '', describe TEXT NOT NULL DEFAULT '',
  category_id INTEGER NOT NULL DEFAULT 0, brand_id INTEGER NOT NULL DEFAULT 0, supplier_id INTEGER NOT NULL DEFAULT 1,
  pic TEXT NOT NULL DEFAULT '');
CREATE TABLE mall_skus (id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES mall_products(id),
  name TEXT NOT NULL, market_price INTEGER NOT NULL DEFAULT 0, stock INTEGER NOT NULL DEFAULT 0,
  sales INTEGER NOT NULL DEFAULT 0);
CREATE TABLE mall_sku_prices (id INTEGER PRIMARY KEY, sku_id INTEGER NOT NULL REFERENCES mall_skus(id),
  currency_type INTEGER NOT NULL, pay_money INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 1);
CREATE TABLE mall_properties (id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES mall_products(id),
  name TEXT NOT NULL, value TEXT NOT NULL, sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE mall_recharge_products (id INTEGER PRIMARY KEY, name TEXT NOT NULL, describe TEXT NOT NULL DEFAULT '',
  market_price INTEGER NOT NULL DEFAULT 0, amount INTEGER NOT NULL DEFAULT 0, stock INTEGER NOT NULL DEFAULT 0,
  sales INTEGER NOT NULL DEFAULT 0, sort INTEGER NOT NULL DEFAULT 0, pic TEXT NOT NULL DEFAULT '');
CREATE TABLE mall_recharge_prices (id INTEGER PRIMARY KEY,
  product_id INTEGER NOT NULL REFERENCES mall_recharge_products(id), currency_type INTEGER NOT NULL,
  pay_money INTEGER NOT NULL);
CREATE TABLE mall_cart_lines (user_id INTEGER NOT NULL REFERENCES users(id),
  product_id INTEGER NOT NULL REFERENCES mall_products(id), sku_id INTEGER NOT NULL REFERENCES mall_skus(id),
  quantity INTEGER NOT NULL, PRIMARY KEY (user_id, sku_id));
-- The goods mall's categories (parent 0 at the top) and the brands of each category.
CREATE TABLE mall_categories (id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE mall_brands (id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL REFERENCES mall_categories(id),
  name TEXT NOT NULL);
