CREATE TABLE IF NOT EXISTS categories (
  id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES categories(id), slug TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL, emoji TEXT, position INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS categories_parent ON categories(parent_id, position);
CREATE TABLE IF NOT EXISTS brands (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS attributes (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS attribute_values (
  id INTEGER PRIMARY KEY, attribute_id INTEGER NOT NULL REFERENCES attributes(id), value TEXT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0, UNIQUE(attribute_id, value));
CREATE TABLE IF NOT EXISTS products (
  id INTEGER PRIMARY KEY, slug TEXT NOT NULL UNIQUE, name TEXT NOT NULL, emoji TEXT, photo_url TEXT,
  category_id INTEGER NOT NULL REFERENCES categories(id), brand_id INTEGER REFERENCES brands(id),
  description TEXT, unit TEXT NOT NULL DEFAULT 'шт', weight_label TEXT, dimensions_label TEXT,
  is_hit INTEGER NOT NULL DEFAULT 0, made_to_order INTEGER NOT NULL DEFAULT 0,
  backorder_days INTEGER NOT NULL DEFAULT 0, rating REAL NOT NULL DEFAULT 0,
  reviews_count INTEGER NOT NULL DEFAULT 0, popularity INTEGER NOT NULL DEFAULT 0,
  added_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS products_category ON products(category_id);
CREATE TABLE IF NOT EXISTS variants (
  id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES products(id), sku TEXT NOT NULL,
  label TEXT, price REAL NOT NULL, old_price REAL, stock INTEGER NOT NULL DEFAULT 0,
  position INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS variants_product ON variants(product_id);
CREATE TABLE IF NOT EXISTS variant_values (
  variant_id INTEGER NOT NULL REFERENCES variants(id), value_id INTEGER NOT NULL REFERENCES attribute_values(id),
  position INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(variant_id, value_id));
CREATE TABLE IF NOT EXISTS product_values (
  product_id INTEGER NOT NULL REFERENCES products(id), value_id INTEGER NOT NULL REFERENCES attribute_values(id),
  PRIMARY KEY(product_id, value_id));
CREATE TABLE IF NOT EXISTS product_specs (
  id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES products(id), name TEXT NOT NULL,
  value TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS product_specs_product ON product_specs(product_id);
CREATE TABLE IF NOT EXISTS documents (
  id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES products(id), name TEXT NOT NULL, path TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS documents_product ON documents(product_id);
CREATE TABLE IF NOT EXISTS related_products (
  product_id INTEGER NOT NULL REFERENCES products(id), other_id INTEGER NOT NULL REFERENCES products(id),
  kind TEXT NOT NULL, position INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(product_id, other_id, kind));
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE, phone TEXT,
  password_hash TEXT NOT NULL, email_verified INTEGER NOT NULL DEFAULT 0,
  marketing_consent INTEGER NOT NULL DEFAULT 0, bonus_balance INTEGER NOT NULL DEFAULT 0,
  blocked INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), token_hash TEXT NOT NULL UNIQUE,
  device_name TEXT, created_at TEXT NOT NULL, revoked INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS login_failures (
  id INTEGER PRIMARY KEY, email TEXT NOT NULL, at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS reviews (
  id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES products(id), user_id INTEGER REFERENCES users(id),
  author_name TEXT, rating INTEGER NOT NULL, body TEXT, advantages TEXT, disadvantages TEXT,
  is_verified INTEGER NOT NULL DEFAULT 0, seller_reply TEXT, published INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS reviews_product ON reviews(product_id);
CREATE TABLE IF NOT EXISTS questions (
  id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES products(id), user_id INTEGER REFERENCES users(id),
  author_name TEXT, body TEXT NOT NULL, answer TEXT, published INTEGER NOT NULL DEFAULT 1, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS questions_product ON questions(product_id);
CREATE TABLE IF NOT EXISTS pickup_points (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT NOT NULL, address TEXT NOT NULL, hours TEXT,
  postamat INTEGER NOT NULL DEFAULT 0, own_shop INTEGER NOT NULL DEFAULT 0, fee REAL NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS addresses (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), label TEXT, city TEXT NOT NULL,
  street TEXT NOT NULL, house TEXT NOT NULL, apartment TEXT, entrance TEXT, floor TEXT, intercom_code TEXT,
  comment TEXT, is_default INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS recipients (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), name TEXT NOT NULL, phone TEXT NOT NULL,
  is_default INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS cart_items (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), variant_id INTEGER NOT NULL REFERENCES variants(id),
  quantity INTEGER NOT NULL, UNIQUE(user_id, variant_id));
CREATE TABLE IF NOT EXISTS favorites (
  user_id INTEGER NOT NULL REFERENCES users(id), product_id INTEGER NOT NULL REFERENCES products(id),
  added_at TEXT NOT NULL, PRIMARY KEY(user_id, product_id));
CREATE TABLE IF NOT EXISTS promo_codes (
  code TEXT PRIMARY KEY, percent REAL NOT NULL DEFAULT 0, amount REAL NOT NULL DEFAULT 0,
  min_total REAL NOT NULL DEFAULT 0, expires_at TEXT);
CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), status TEXT NOT NULL,
  payment_status TEXT NOT NULL, payment_method TEXT NOT NULL, delivery_method TEXT NOT NULL,
  delivery_address TEXT, pickup_point_id INTEGER REFERENCES pickup_points(id), contact_name TEXT,
  contact_phone TEXT, notes TEXT, tracking_number TEXT, tracking_carrier TEXT,
  goods_total REAL NOT NULL, discount_amount REAL NOT NULL DEFAULT 0, promo_code TEXT,
  bonus_spent INTEGER NOT NULL DEFAULT 0, delivery_cost REAL NOT NULL DEFAULT 0, total REAL NOT NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS orders_user ON orders(user_id);
CREATE TABLE IF NOT EXISTS order_items (
  id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL REFERENCES orders(id), product_id INTEGER,
  variant_id INTEGER, name TEXT NOT NULL, variant_label TEXT, emoji TEXT, photo_url TEXT, slug TEXT,
  quantity INTEGER NOT NULL, price REAL NOT NULL);
CREATE TABLE IF NOT EXISTS order_events (
  id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL REFERENCES orders(id), status TEXT, comment TEXT, at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS payments (
  token TEXT PRIMARY KEY, order_id INTEGER NOT NULL REFERENCES orders(id), created_at TEXT NOT NULL,
  paid_at TEXT);
CREATE TABLE IF NOT EXISTS notifications (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), icon TEXT, title TEXT NOT NULL, body TEXT,
  url TEXT, order_id INTEGER, is_read INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chat_messages (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), mine INTEGER NOT NULL,
  author_name TEXT, body TEXT NOT NULL, is_read INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS banners (
  id INTEGER PRIMARY KEY, place TEXT NOT NULL, title TEXT, subtitle TEXT, badge TEXT, emoji TEXT,
  cta_label TEXT, cta_path TEXT, theme TEXT NOT NULL, text_tone TEXT NOT NULL, position INTEGER NOT NULL DEFAULT 0);
-- A counter of changes to what the catalogue lists (products, their variants,
-- values, brands and categories). The server keeps the listed products in
-- memory and loads them again when the counter has moved.
CREATE TABLE IF NOT EXISTS catalog_version (n INTEGER NOT NULL);
INSERT INTO catalog_version (n) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM catalog_version);
CREATE TRIGGER IF NOT EXISTS products_added AFTER INSERT ON products BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS products_changed AFTER UPDATE ON products BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS products_removed AFTER DELETE ON products BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS variants_added AFTER INSERT ON variants BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS variants_changed AFTER UPDATE ON variants BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS variants_removed AFTER DELETE ON variants BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS product_values_added AFTER INSERT ON product_values BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS product_values_changed AFTER UPDATE ON product_values BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS product_values_removed AFTER DELETE ON product_values BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS variant_values_added AFTER INSERT ON variant_values BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS variant_values_changed AFTER UPDATE ON variant_values BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS variant_values_removed AFTER DELETE ON variant_values BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS brands_added AFTER INSERT ON brands BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS brands_changed AFTER UPDATE ON brands BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS brands_removed AFTER DELETE ON brands BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS categories_added AFTER INSERT ON categories BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS categories_changed AFTER UPDATE ON categories BEGIN UPDATE catalog_version SET n = n + 1; END;
CREATE TRIGGER IF NOT EXISTS categories_removed AFTER DELETE ON categories BEGIN UPDATE catalog_version SET n = n + 1; END;
